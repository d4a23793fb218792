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
