#!/usr/bin/env bash
# Renders assets/art/src/*.svg into assets/art/png/ and writes assets/art/sprites.json.
# A developer step (the PNGs and the manifest are committed); needs rsvg-convert
# (librsvg2-bin), identify (imagemagick) and, for smaller files, pngquant.
# Each sprite's pixel size is its SVG's size; at 256 px per unit that gives its world size.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/assets/art/src"
out="$root/assets/art/png"
manifest="$root/assets/art/sprites.json"
ppu=256

for tool in rsvg-convert identify; do
  command -v "$tool" >/dev/null || { echo "render_art: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2; exit 1; }
done
have_pngquant=0
command -v pngquant >/dev/null && have_pngquant=1 || echo "render_art: pngquant not found, PNGs stay unquantised" >&2

mkdir -p "$out"
rm -f "$out"/*.png
shopt -s nullglob
svgs=("$src"/*.svg)
((${#svgs[@]})) || { echo "render_art: no SVG in $src (run assets/art/src/generate.py)" >&2; exit 1; }

entries=()
for svg in "${svgs[@]}"; do
  name="$(basename "$svg" .svg)"
  png="$out/$name.png"
  rsvg-convert --format=png --output="$png" "$svg"
  if ((have_pngquant)); then
    # Quantising keeps the art folder small; 256 colours hold these flat shapes well.
    pngquant --force --skip-if-larger --strip --speed 1 --quality 85-100 --output "$png" -- "$png" || true
  fi
  read -r w h < <(identify -format '%w %h\n' "$png")
  entries+=("    \"$name\": {\"file\": \"art/png/$name.png\", \"w\": $w, \"h\": $h}")
done

{
  echo "{\"pixelsPerUnit\": $ppu, \"sprites\": {"
  last=$((${#entries[@]} - 1))
  for i in "${!entries[@]}"; do
    if ((i < last)); then echo "${entries[$i]},"; else echo "${entries[$i]}"; fi
  done
  echo "}}"
} > "$manifest"

echo "render_art: ${#entries[@]} sprites, $(du -sh "$out" | cut -f1) in $out"
