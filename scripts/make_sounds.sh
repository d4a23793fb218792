#!/usr/bin/env bash
# Builds tools/soundgen, writes the game's sounds into assets/sounds/ and encodes the
# music as Ogg Vorbis. A developer step: the results are committed. Needs cmake, a C++
# compiler and oggenc (vorbis-tools); sox, when present, prints each file's levels.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BM_SOUNDGEN_BUILD:-$root/build-soundgen}"
out="$root/assets/sounds"

command -v oggenc >/dev/null || { echo "make_sounds: oggenc is missing (apt-get install vorbis-tools)" >&2; exit 1; }

# The generator builds on its own, so a half-finished change elsewhere cannot stop it.
cmake -S "$root/tools/soundgen" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target soundgen >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$build/soundgen" "$tmp"

mkdir -p "$out"
cp "$tmp/click.wav" "$tmp/lock.wav" "$tmp/shutter.wav" "$tmp/success.wav" "$out/"
# A fixed stream serial number keeps the encoded file the same from run to run.
oggenc --quiet --quality 3 --serial 1 --discard-comments -o "$out/music.ogg" "$tmp/music.wav"

if command -v sox >/dev/null; then
  for f in "$out"/click.wav "$out"/lock.wav "$out"/shutter.wav "$out"/success.wav "$out"/music.ogg; do
    printf '%-12s' "$(basename "$f")"
    sox "$f" -n stat 2>&1 | awk '/Length|Maximum amplitude|RMS +amplitude/ {printf "  %s %s", $1, $NF} END {print ""}'
  done
fi
