#!/usr/bin/env bash
# Rebuilds the level generator and writes the five shipped level lists from their recorded
# seeds (pack N uses seed N00N), then checks them. Byte for byte the same on every run and
# for any number of threads (levelgen uses 6 by default).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-levelgen}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBM_BUILD_TESTS=OFF -DBM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target levelgen levelcheck
for pack in 5 6 7 8 9; do
  "$build/tools/levelgen/levelgen" --pack "$pack" --count 300 --seed "${pack}00${pack}" \
    > "assets/levels/${pack}x${pack}.txt"
done
"$build/tools/levelgen/levelcheck" --peer tools/levelgen/peer assets/levels/{5x5,6x6,7x7,8x8,9x9}.txt
