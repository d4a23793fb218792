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
pitch=${PITCH:-120}; pic=$((pitch * 7 / 9))
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
args=()
for k in "${!board[@]}"; do
  read -r t d on <<<"${board[$k]}"
  if ((on)); then tint "$art/png/tile_${t}_on.png" ${ON_RGB:-30 189 255} "$tmp/t$k.png"
  else tint "$art/png/tile_${t}_off.png" 112 112 112 "$tmp/t$k.png"; fi
  x=$(( (k % 5) * pitch + (pitch - pic) / 2 + 30 )); y=$(( (k / 5) * pitch + (pitch - pic) / 2 + 30 ))
  args+=( \( "$tmp/t$k.png" -resize ${pic}x${pic} -rotate $((d * 90)) \) -geometry +$x+$y -composite )
done
convert -size $((5 * pitch + 60))x$((5 * pitch + 60)) "xc:rgb(${BG_RGB:-183,234,255})" "${args[@]}" "$dest/board.png"
echo "preview: $dest/sheet.png $dest/board.png"

# The main menu roughly as the game lays it out, at 96 px per unit (a 540x960 window).
u=96
sc() { echo $(( $1 * u / 256 )); }   # pixel size at this window for a sprite side of N px
bg="$tmp/bg.png"; tint "$art/png/bg_menu.png" 183 234 255 "$bg"
convert "$bg" -resize 576x -gravity center -crop 540x960+0+0 +repage \
  \( "$art/png/logo.png" -resize "$(sc 1280)x" \) -gravity north -geometry +0+150 -composite \
  \( "$art/png/btn_wide_green.png" -resize "$(sc 614)x" \) -gravity center -geometry +0+40 -composite \
  -font DejaVu-Sans-Bold -pointsize 30 -fill white -annotate +0+36 'PLAY' \
  \( "$art/png/panel.png" -resize 300x \) -gravity center -geometry +0-120 -composite \
  -fill 'rgb(70,80,90)' -pointsize 18 -annotate +0-150 'Level: 12' -annotate +0-120 'Passed: 14' -annotate +0-90 'Size: 5x5' \
  \( "$art/png/btn_help.png" -resize 80x \) -gravity center -geometry -150+180 -composite \
  \( "$art/png/btn_rate.png" -resize 80x \) -gravity center -geometry -50+180 -composite \
  \( "$art/png/btn_music_on.png" -resize 80x \) -gravity center -geometry +50+180 -composite \
  \( "$art/png/btn_sound_off.png" -resize 80x \) -gravity center -geometry +150+180 -composite \
  "$dest/menu.png"
echo "preview: $dest/menu.png"
