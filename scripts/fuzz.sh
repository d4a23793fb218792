#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# (default 15) from its committed seed corpus. New inputs go to a scratch
# folder, so the committed corpora only change by hand.
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh            # longer run, all targets
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh level_list # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-15}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DBM_FUZZ=ON \
  -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_all -j "$(nproc)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The longest input each target may build: a social answer must reach nesting far past the
# parser's limit (the deep seed is about 200 KB); the rest keep libFuzzer's default.
declare -A max_len=([invite_result]=262144)
targets=("$@")
if ((${#targets[@]} == 0)); then
  for exe in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
for t in "${targets[@]}"; do
  echo "== fuzz $t for ${seconds}s"
  mkdir -p "$scratch/$t"
  len=()
  [[ -n "${max_len[$t]:-}" ]] && len=(-max_len="${max_len[$t]}")
  "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" "${len[@]}" -print_final_stats=0 -artifact_prefix="$scratch/$t-" \
    "$scratch/$t" "fuzz/corpus/$t" 2>"$scratch/$t.log" || {
      tail -n 40 "$scratch/$t.log"
      echo "fuzz $t: crash; the input is kept in fuzz/crashes/"
      mkdir -p fuzz/crashes && cp "$scratch/$t-"* fuzz/crashes/ 2>/dev/null || true
      exit 1
    }
  grep -E '^(#[0-9]+.*DONE|Done)' "$scratch/$t.log" | tail -n 1 || true
done
echo "fuzz: all targets clean"
