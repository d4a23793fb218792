#!/usr/bin/env bash
# The browser build's sounds, all as OGG (the game looks for <name>.ogg first):
#   - WAV effects encoded as OGG, a tenth of their weight on the page;
#   - the music encoded again from tools/soundgen's WAV (the source the committed OGG was made
#     from) at a lower quality: the loop was over a quarter of the page. Same 40 s, same
#     sample count, so it loops as on the desktop; stereo and 44.1 kHz are kept.
#   - any other OGG as it is.
#   web_sounds.sh SOUNDS_FOLDER OUT_FOLDER SOUNDGEN_BUILD_FOLDER
# (needs oggenc from vorbis-tools, and cmake with a native C++ compiler for soundgen)
set -euo pipefail
src="$1" out="$2" build="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v oggenc > /dev/null || { echo "web_sounds: oggenc is missing (apt-get install vorbis-tools)" >&2; exit 1; }

# The generator builds on its own, with the machine's compiler (not emscripten's).
cmake -S "$root/tools/soundgen" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target soundgen > /dev/null
generated="$build/out"
rm -rf "$generated" && mkdir -p "$generated"
"$build/soundgen" "$generated" > /dev/null

# same_loop DESKTOP PAGE: the page's encoding has the desktop's sample count (so it loops alike)
# and never reaches full scale once decoded (no clipping).
same_loop() {
  local a b
  a=$(oggdec --quiet --raw -o - "$1" | wc -c) b=$(oggdec --quiet --raw -o - "$2" | wc -c)
  ((a == b)) || { echo "web_sounds: $2 decodes to $b bytes, $1 to $a" >&2; exit 1; }
  oggdec --quiet --raw -o - "$2" | python3 -c '
import array, sys
s = array.array("h", sys.stdin.buffer.read())
peak = max(max(s), -min(s))
sys.exit(f"web_sounds: {sys.argv[1]} clips (peak {peak})" if peak >= 32767 else 0)' "$2"
}

for f in "$src"/*; do
  name=$(basename "$f")
  case "$name" in
    *.wav) oggenc --quiet --quality 4 --serial 1 --discard-comments -o "$out/${name%.wav}.ogg" "$f" ;;
    *.ogg)
      if [[ -f "$generated/${name%.ogg}.wav" ]]; then
        # -q -1: about 22 kb/s for this loop (the desktop's -q 3 about 52), low-passed near 14 kHz.
        oggenc --quiet --quality -1 --serial 1 --discard-comments -o "$out/$name" "$generated/${name%.ogg}.wav"
        same_loop "$f" "$out/$name"
      else
        cp "$f" "$out/"
      fi ;;
  esac
done
