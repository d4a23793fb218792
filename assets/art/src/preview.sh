#!/usr/bin/env bash
# Contact sheets for checking the art by eye: every sprite on mid-grey, and a
# 5x5 board of tinted tiles as the game draws it. Writes into ${1:-/tmp/bm_art}.
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="${1:-/tmp/bm_art}"
mkdir -p "$dest"

montage "$art"/png/*.png -background 'rgb(128,128,128)' -geometry 160x160+6+6 -tile 10x \
  -label '%t' -pointsize 11 "$dest/sheet.png"

# tint FILE R G B -> multiplies the picture by the colour, as the sprite renderer does
tint() {
  convert "$1" -channel R -evaluate multiply "$(echo "$2/255" | bc -l)" \
    -channel G -evaluate multiply "$(echo "$3/255" | bc -l)" \
    -channel B -evaluate multiply "$(echo "$4/255" | bc -l)" +channel "$5"
}

# A small solved-looking board: type, turn (quarter turns clockwise), joined.
board=(
  "10 2 1" "6 0 1" "7 1 1" "0 0 0" "10 3 0"
  "0 0 0"  "8 1 0" "6 1 1" "7 0 0" "6 1 0"
  "3 0 1"  "6 0 1" "9 0 1" "6 0 1" "7 2 1"
  "7 3 0"  "0 0 0" "6 1 1" "0 0 0" "6 1 1"
  "10 1 0" "6 0 0" "7 2 1" "6 0 1" "10 2 1"
)
pitch=120; pic=$((pitch * 7 / 9))
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
args=()
for k in "${!board[@]}"; do
  read -r t d on <<<"${board[$k]}"
  if ((on)); then tint "$art/png/tile_${t}_on.png" 30 189 255 "$tmp/t$k.png"
  else tint "$art/png/tile_${t}_off.png" 112 112 112 "$tmp/t$k.png"; fi
  x=$(( (k % 5) * pitch + (pitch - pic) / 2 + 30 )); y=$(( (k / 5) * pitch + (pitch - pic) / 2 + 30 ))
  args+=( \( "$tmp/t$k.png" -resize ${pic}x${pic} -rotate $((d * 90)) \) -geometry +$x+$y -composite )
done
convert -size $((5 * pitch + 60))x$((5 * pitch + 60)) 'xc:rgb(183,234,255)' "${args[@]}" "$dest/board.png"
echo "preview: $dest/sheet.png $dest/board.png"
