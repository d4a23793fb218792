#!/usr/bin/env bash
# Builds the game for the browser and serves it: installs what is missing, builds the
# WebAssembly libraries once (cached by scripts/web_deps.sh), builds the game into
# build-web/site/ and serves that folder.
#   web.sh [--port N] [--host ADDRESS] [--build-only]
#     --port N        serve on port N (default 8080)
#     --host ADDRESS  listen on ADDRESS (default 127.0.0.1; 0.0.0.0 lets a phone on the
#                     same network in, see the README for what works over plain http)
#     --build-only    build, print the site's folder and stop
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080 host=127.0.0.1 build_only=0
while (($#)); do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --host) host="${2:?--host needs an address}"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument $1" >&2; exit 2 ;;
  esac
done
[[ "$port" =~ ^[0-9]+$ ]] || { echo "web: --port needs a number" >&2; exit 2; }

bash scripts/setup.sh --web >&2
deps=$(bash scripts/web_deps.sh --jobs "${BM_JOBS:-$(nproc)}")
werror=()
if [[ "${CI:-}" == "true" ]]; then werror=(-DBM_WERROR=ON); fi
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake -DBM_WEB_DEPS="$deps" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF "${werror[@]}" >&2
cmake --build build-web -j "${BM_JOBS:-$(nproc)}" >&2
site="$PWD/build-web/site"

if ((build_only)); then
  echo "web: the game's files are in $site" >&2
  echo "$site"
  exit 0
fi
echo "web: serving $site at http://$host:$port/ (Ctrl-C stops)" >&2
exec node scripts/web_serve.mjs --dir "$site" --host "$host" --port "$port"
