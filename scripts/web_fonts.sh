#!/usr/bin/env bash
# Cuts the game's fonts down to the glyphs it can show, for the browser build: printable
# ASCII (numbers, names, every label) and whatever other characters the game's sources hold,
# as WOFF2 (the browser draws the page's text, and takes it 3.5 KB lighter than gzipped TrueType).
#   web_fonts.sh SOURCE_TREE OUT_FOLDER     (needs pyftsubset: fonttools, and python3-brotli)
set -euo pipefail
root="$1" out="$2"
subset=/usr/bin/pyftsubset  # Debian's, with its own Python (not whatever python3 is first on PATH)
[[ -x "$subset" ]] || subset=$(command -v pyftsubset) || { echo "web_fonts: pyftsubset is missing (apt-get install fonttools)" >&2; exit 1; }
ascii=$(LC_ALL=C awk 'BEGIN { for (i = 32; i < 127; i++) printf "%c", i }')
others=$(cat "$root"/src/screens/*.cpp "$root"/src/screens/*/*.cpp "$root"/src/services/*.cpp \
           "$root"/src/platform/sdl/*.cpp | LC_ALL=C.UTF-8 grep -oP '[^\x00-\x7F]' | sort -u | tr -d '\n' || true)
# Characters written as \uXXXX escapes in the sources (the stars, the middle dot) count too.
sources=("$root"/src/screens/*.cpp "$root"/src/screens/*/*.cpp "$root"/src/services/*.cpp "$root"/src/platform/sdl/*.cpp)
escaped=$(cat "${sources[@]}" | grep -oE '\\u[0-9a-fA-F]{4}' | sed 's/^\\u/U+/' | sort -u | paste -sd, - || true)
for font in DejaVuSans DejaVuSans-Bold; do
  "$subset" "$root/assets/fonts/$font.ttf" --text="$ascii$others" ${escaped:+--unicodes="$escaped"} \
    --no-hinting --layout-features='kern' --flavor=woff2 --output-file="$out/$font.woff2"
done
