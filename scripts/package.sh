#!/usr/bin/env bash
# package.sh [DIR]: builds the game for release in DIR (default build-package/) with Debian's
# build flags and makes its Debian package with CPack; prints the .deb's path last.
#   sudo apt-get install "./$(bash scripts/package.sh | tail -n 1)"   # installs it
# package.sh --reuse DIR: makes the package from the release build already configured in DIR
# (the test command's), building only what the package holds; for checking the packaging.
set -euo pipefail
cd "$(dirname "$0")/.."

reuse=false
if [[ "${1:-}" == "--reuse" ]]; then
  reuse=true
  shift
fi
dir=${1:-build-package}
bash scripts/setup.sh --package >&2

if $reuse; then
  [[ -f "$dir/CMakeCache.txt" ]] || { echo "package: $dir is not a configured build" >&2; exit 1; }
else
  gen=()
  if command -v ninja >/dev/null && [[ ! -f "$dir/CMakeCache.txt" ]]; then gen=(-G Ninja); fi
  # Debian's hardening, all of it (fortified functions, stack protector, full RELRO and bind-now);
  # the package strips the program.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
fi
cmake --build "$dir" --target brindlemoor bm_manpage bm_changelog -j "${JOBS:-$(nproc)}" >&2
rm -f "$dir"/brindlemoor_*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/brindlemoor_*.deb
