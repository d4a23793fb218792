#!/bin/sh
# Renders every screen at four browser viewports (CSS pixels, one headless pixel each, the
# banner's 50 px kept at the bottom) into this folder, headless; then, where the browser
# build's site and Chromium are there, takes the small phone's and the turned phone's again
# in Chromium, measuring every button on the page (browser_screens.mjs).
# Usage: docs/screens/phone/make_phone_screens.sh [build-dir] [site-dir]
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
game=${1:-$root/build}/brindlemoor
out=$root/docs/screens/phone
cd "$root"
levels=$(mktemp -d)
trap 'rm -rf "$levels"' EXIT
cp assets/levels/*.txt "$levels/"
# Pack 6's levels solved by one turn of the bottom row's end tile, so that the solved
# screen can be shown: the flow runs along the bottom row, blanks above it (one solution,
# so a par and stars).
{ echo 300; i=0; while [ $i -lt 300 ]; do
    printf '6,6,110,600,600,600,600,1001'; j=0; while [ $j -lt 30 ]; do printf ',0'; j=$((j + 1)); done; echo
    i=$((i + 1)); done; } > "$levels/6x6.txt"
for size in 412x915 360x640 915x412 800x1280; do
  w=${size%x*}; h=${size#*x}
  sed -e "s|@OUT@|$out/$size|g" -e "s|@CX@|$((w / 2))|g" -e "s|@CY@|$((h * 6 / 10))|g" \
    docs/screens/phone/walk.txt > "$levels/walk.txt"
  "$game" --headless --screen "$size" --banner 50 --levels "$levels" --script "$levels/walk.txt"
done
site=${2:-$root/build-web/site}
if [ -f "$site/index.html" ] && [ -x "${BM_CHROMIUM:-/usr/bin/chromium}" ]; then
  BM_WEB_SITE=$site node "$out/browser_screens.mjs" 360x640 915x412
fi
# Small files for the README: a palette of 256 colours where pngquant is installed, then
# deflated harder (advpng, lossless).
if command -v pngquant >/dev/null; then pngquant --force --ext .png --quality 70-95 "$out"/*.png; fi
if command -v advpng >/dev/null; then advpng -z -4 -q "$out"/*.png; fi
