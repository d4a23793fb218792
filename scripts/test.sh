#!/usr/bin/env bash
# Sets up, builds and runs every test: once as a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of every fuzzer.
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

echo "== build with sanitizers"
# Line tables only: enough for the sanitizers' stack traces, and a quicker build.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DBM_SANITIZE=ON \
  -DBM_BUILD_BENCH=OFF "${werror[@]}"
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzers (${FUZZ_SECONDS:-15}s each)"
bash scripts/fuzz.sh
