#!/usr/bin/env bash
# Contact sheets for checking the art by eye: every sprite on mid-grey, a 5x5
# board of tinted tiles as the game draws it, and the source and goal tiles turned. Writes into ${1:-/tmp/bm_art}.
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

# The game turns whole tiles, so the source and goal tiles must read the same at every
# quarter turn: each one off (grey) and on (blue) at 0, 90, 180 and 270 degrees.
cells=()
for t in 1 2 3 4 5 10; do
  for s in off on; do
    if [[ $s == on ]]; then tint "$art/png/tile_${t}_on.png" 30 189 255 "$tmp/turn.png"
    else tint "$art/png/tile_${t}_off.png" 112 112 112 "$tmp/turn.png"; fi
    for r in 0 90 180 270; do
      convert "$tmp/turn.png" -resize 120x120 -rotate $r "$tmp/turn_${t}_${s}_$r.png"
      cells+=("$tmp/turn_${t}_${s}_$r.png")
    done
  done
done
montage "${cells[@]}" -background "rgb(${BG_RGB:-183,234,255})" -geometry +10+10 -tile 8x "$dest/turns.png"
echo "preview: $dest/turns.png"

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

# Pack selection and level chooser looks, same scale.
packs=("$tmp/pbg.png"); tint "$art/png/bg_menu.png" 183 234 255 "$tmp/pbg.png"
convert "$tmp/pbg.png" -resize 576x -gravity center -crop 540x960+0+0 +repage "$tmp/packs.png"
y=-330
for n in 5 6 7 8 9; do
  card="$art/png/pack_button.png"; [[ $n == 6 ]] && card="$art/png/pack_button_current.png"
  convert "$tmp/packs.png" \( "$card" -resize "$(sc 922)x" \) -gravity center -geometry +0$( ((y>=0)) && echo +)$y -composite \
    -font DejaVu-Sans-Bold -pointsize 30 -fill 'rgb(60,70,80)' -annotate +20$( ((y>=0)) && echo +)$((y - 2)) "${n}x${n}" "$tmp/packs.png"
  if ((n >= 8)); then
    convert "$tmp/packs.png" \( "$art/png/lock.png" -resize "$(sc 154)x" \) -gravity center -geometry +130$( ((y>=0)) && echo +)$((y - 4)) -composite "$tmp/packs.png"
  fi
  y=$((y + 120))
done
convert "$tmp/packs.png" \( "$art/png/btn_back.png" -resize 80x \) -gravity center -geometry -180+330 -composite \
  \( "$art/png/btn_play.png" -resize 80x \) -gravity center -geometry +180+330 -composite "$tmp/packs.png"

convert -size 540x960 'xc:rgb(183,234,255)' "$tmp/levels.png"
for k in $(seq 0 19); do
  x=$(( (k % 4) * 100 - 150 )); y=$(( (k / 4) * 100 - 260 ))
  sprite=level_open; colour='rgb(60,70,80)'
  ((k == 6)) && sprite=level_current && colour=white
  ((k > 6)) && sprite=level_open
  src="$art/png/$sprite.png"
  if ((k > 6)); then tint "$art/png/level_open.png" 97 97 97 "$tmp/lk.png"; src="$tmp/lk.png"; colour='rgb(97,97,97)'; fi
  convert "$tmp/levels.png" \( "$src" -resize "$(sc 205)x" \) -gravity center -geometry $( ((x>=0)) && echo +)$x$( ((y>=0)) && echo +)$y -composite \
    -font DejaVu-Sans-Bold -pointsize 26 -fill "$colour" -annotate $( ((x>=0)) && echo +)$x$( ((y>=0)) && echo +)$((y - 4)) "$((k + 1))" "$tmp/levels.png"
done
convert "$tmp/levels.png" \( "$art/png/btn_back.png" -resize 80x \) -gravity center -geometry -180+330 -composite \
  \( "$art/png/btn_play.png" -resize 80x \) -gravity center -geometry +180+330 -composite \
  \( "$art/png/icon_prev_page.png" -resize 60x \) -gravity center -geometry -200+0 -composite \
  \( "$art/png/icon_next_page.png" -resize 60x \) -gravity center -geometry +200+0 -composite "$tmp/levels.png"

# The in-game menu dialog over a dimmed board.
convert "$dest/board.png" -resize 500x -gravity center -background 'rgb(183,234,255)' -extent 540x960 \
  \( -size 540x960 'xc:rgba(0,0,0,0.4)' \) -composite \
  \( "$art/png/panel.png" -resize "$(sc 1280)x" \) -gravity center -geometry +0+0 -composite "$tmp/game.png"
i=0
for b in next restart levels share home; do
  convert "$tmp/game.png" \( "$art/png/btn_$b.png" -resize 80x \) -gravity center -geometry "$(printf '%+d+0' $(( i * 90 - 180 )))" -composite "$tmp/game.png"
  i=$((i + 1))
done
convert "$tmp/game.png" \( "$art/png/btn_close.png" -resize 60x \) -gravity center -geometry +210-135 -composite "$tmp/game.png"

montage "$tmp/packs.png" "$tmp/levels.png" "$tmp/game.png" -geometry +6+6 -tile 3x "$dest/screens.png"
echo "preview: $dest/screens.png"
