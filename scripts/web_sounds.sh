#!/usr/bin/env bash
# The browser build's sounds: OGG files as they are, WAV effects encoded as OGG (the game
# looks for <name>.ogg first), a tenth of their weight on the page.
#   web_sounds.sh SOUNDS_FOLDER OUT_FOLDER     (needs oggenc: vorbis-tools)
set -euo pipefail
src="$1" out="$2"
command -v oggenc > /dev/null || { echo "web_sounds: oggenc is missing (apt-get install vorbis-tools)" >&2; exit 1; }
for f in "$src"/*; do
  case "$f" in
    *.ogg) cp "$f" "$out/" ;;
    *.wav) oggenc --quiet --quality 4 --serial 1 --discard-comments -o "$out/$(basename "$f" .wav).ogg" "$f" ;;
  esac
done
