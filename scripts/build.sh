#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds the whole tree in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
gen=()
if command -v ninja >/dev/null && [[ ! -f "$dir/CMakeCache.txt" ]]; then gen=(-G Ninja); fi
cmake -S . -B "$dir" "${gen[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
