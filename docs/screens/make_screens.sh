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
