#!/usr/bin/env bash
# Makes the desktop icon from the game's tile art: packaging/icons/brindlemoor.svg (the theme's
# scalable icon) and brindlemoor-N.png for the fixed sizes. A developer step like render_art.sh
# (the icons are committed); needs python3, rsvg-convert (librsvg2-bin) and, for smaller files,
# pngquant.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/packaging/icons"
command -v rsvg-convert >/dev/null || { echo "render_icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

python3 "$dir/compose.py"
for size in 48 64 128 256 512; do
  png="$dir/brindlemoor-$size.png"
  rsvg-convert --width="$size" --height="$size" --format=png --output="$png" "$dir/brindlemoor.svg"
  if command -v pngquant >/dev/null; then
    pngquant --force --skip-if-larger --strip --speed 1 --quality 85-100 --output "$png" -- "$png" || true
  fi
done
echo "render_icons: $(du -ch "$dir"/brindlemoor* | tail -n 1 | cut -f1) in $dir"

# The browser's maskable icon (web app manifest): the plate's blue out to every edge and the
# icon within the middle 80 %, so any shape a launcher cuts keeps all of it.
inner=$(sed -e 's|^<svg[^>]*>||' -e 's|</svg>$||' "$dir/brindlemoor.svg")
printf '%s' "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\"><rect width=\"512\" height=\"512\" fill=\"#2567b3\"/><g transform=\"translate(51.2 51.2) scale(0.8)\">$inner</g></svg>" |
  rsvg-convert --width=512 --height=512 --format=png --output="$dir/brindlemoor-maskable-512.png"
