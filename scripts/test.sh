#!/usr/bin/env bash
# Sets up, builds and runs every test: once as a normal build, whose program is then packaged
# and checked as a player installs it, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then a short run of every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

werror=()
if [[ "${CI:-}" == "true" ]]; then werror=(-DBM_WERROR=ON); fi

echo "== build"
# -O2 without debug info: quick to build, and clear of GCC 12's false warnings at -O3.
bash scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${werror[@]}"
echo "== tests"
ctest --test-dir build-test --output-on-failure -j "$jobs"
echo "== package"
# From the release build above: no third build (scripts/package.sh alone adds Debian's flags).
if ! deb=$(bash scripts/package.sh --reuse build-test 2>build-test/package.log | tail -n 1); then
  cat build-test/package.log
  exit 1
fi
bash scripts/check_package.sh "$deb"

echo "== build with sanitizers"
# Line tables only: enough for the sanitizers' stack traces, and a quicker build.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DBM_SANITIZE=ON \
  -DBM_BUILD_BENCH=OFF "${werror[@]}"
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== browser build and tests"
# The WebAssembly libraries are built once and cached (scripts/web_deps.sh); the tests drive
# Debian's chromium through playwright-core, pinned in tests/web/package-lock.json.
site=$(bash scripts/web.sh --build-only)
(cd tests/web && npm ci --no-audit --no-fund --silent && BM_WEB_SITE="$site" node --test)

echo "== fuzzers (${FUZZ_SECONDS:-15}s each)"
bash scripts/fuzz.sh
