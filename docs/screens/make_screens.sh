#!/bin/sh
# Renders the screenshots in this folder, headless. Usage: docs/screens/make_screens.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build}/brindlemoor
cd "$root"
# A first run, every screen in turn.
"$game" --headless --script docs/screens/screens.txt --screen 540x960
# The level chooser of a player some levels in.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
sqlite3 "$data/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;
  INSERT INTO prefs VALUES ('com.DefaultCompany.Brindlemoor.tutorial', 1),
    ('com.vasterop.connect.curr_5_str', 9), ('com.vasterop.connect.passed_5_str', 14);"
printf 'frames 40\ntap playBt\nframes 60\ntap pack5\nframes 60\nscreenshot docs/screens/levels_progress.png\n' |
  "$game" --headless --screen 540x960 --data-dir "$data"
# The dark theme and high contrast, set as the settings dialog stores them.
look() {  # look THEME CONTRAST SEED SCENE FILE
  printf 'pref com.ottervane.brindlemoor.theme %s\npref com.ottervane.brindlemoor.high_contrast %s\nframes 60\nscreenshot %s\n' "$1" "$2" "$5" |
    "$game" --headless --screen 540x960 --seed "$3" --start-scene "$4"
}
look 1 0 1 0 docs/screens/menu_dark.png
look 1 0 1 1 docs/screens/game_dark.png
look 1 0 1 3 docs/screens/levels_dark.png
look 0 1 2 1 docs/screens/game_high_contrast.png
