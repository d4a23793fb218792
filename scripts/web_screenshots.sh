#!/usr/bin/env bash
# The screenshots of the web app manifest (the richer install sheet), drawn by the headless
# driver: a narrow one (a level under way, 9:16) and a wide one (the menu, 16:9, as a desktop
# window shows it), reduced to 64 colours by pngquant (apt-get install pngquant) so that they
# add little to the page (the service worker keeps every file of the site).
#   scripts/web_screenshots.sh [BUILD_DIR]   (default build/) writes packaging/screenshots/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build}/brindlemoor
command -v pngquant > /dev/null || { echo "web_screenshots: pngquant is missing (apt-get install pngquant)" >&2; exit 1; }
out="$root/packaging/screenshots"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# A player four levels into the 6x6 pack, the lesson done.
sqlite3 "$data/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;
  INSERT INTO prefs VALUES ('com.DefaultCompany.Brindlemoor.tutorial', 1), ('com.vasterop.connect.curr_pack', 6),
    ('com.vasterop.connect.curr_6_str', 4), ('com.vasterop.connect.passed_6_str', 4);"
printf 'frames 40\ntap playBt\nframes 60\ntap playBt\nframes 60\nscreenshot %s\n' "$data/narrow.png" |
  "$game" --headless --screen 360x640 --data-dir "$data" --date 2027-01-01
printf 'frames 40\nscreenshot %s\n' "$data/wide.png" | "$game" --headless --screen 960x540 --data-dir "$data" --date 2027-01-01
for shot in narrow wide; do
  pngquant --force --speed 1 --strip 64 --output "$out/$shot.png" "$data/$shot.png"
  advpng --recompress -4 --quiet "$out/$shot.png"
done
