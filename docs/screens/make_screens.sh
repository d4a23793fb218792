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
# The statistics of a player some levels and days in, with the timer on.
stats=$(mktemp -d)
sqlite3 "$stats/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;
  INSERT INTO prefs VALUES ('com.DefaultCompany.Brindlemoor.tutorial', 1),
    ('com.vasterop.connect.curr_5_str', 41), ('com.vasterop.connect.passed_5_str', 41),
    ('com.vasterop.connect.curr_6_str', 12), ('com.vasterop.connect.passed_6_str', 12),
    ('com.ottervane.brindlemoor.stars_5', '3332333233323332333233323332333233323331'),
    ('com.ottervane.brindlemoor.stars_6', '32332333233'),
    ('com.ottervane.brindlemoor.stats_par_solves_5', 40), ('com.ottervane.brindlemoor.stats_over_par_5', 58),
    ('com.ottervane.brindlemoor.stats_par_solves_6', 11), ('com.ottervane.brindlemoor.stats_over_par_6', 25),
    ('com.ottervane.brindlemoor.stats_seconds_5', '41,35,62,28,50,47,39'),
    ('com.ottervane.brindlemoor.stats_seconds_6', '95,71,120'),
    ('com.ottervane.brindlemoor.stats_hints', 6),
    ('com.ottervane.brindlemoor.daily', '20261205:3;20261206:2;20261207:3;20261208:3;20261211:1;20261212:2;20261214:3;20261215:3;20261216:2;20261217:3;20261218:3;20261219:2;20261220:3;20261221:3');"
printf 'frames 40\ntap statsBt\nframes 60\nscreenshot docs/screens/stats.png\n' |
  "$game" --headless --screen 540x960 --data-dir "$stats" --date 2026-12-21
rm -rf "$stats"
# The dark theme and high contrast, set as the settings dialog stores them.
look() {  # look THEME CONTRAST SEED SCENE FILE
  printf 'pref com.ottervane.brindlemoor.theme %s\npref com.ottervane.brindlemoor.high_contrast %s\nframes 60\nscreenshot %s\n' "$1" "$2" "$5" |
    "$game" --headless --screen 540x960 --seed "$3" --start-scene "$4"
}
look 1 0 1 0 docs/screens/menu_dark.png
look 1 0 1 1 docs/screens/game_dark.png
look 1 0 1 3 docs/screens/levels_dark.png
look 0 1 2 1 docs/screens/game_high_contrast.png
