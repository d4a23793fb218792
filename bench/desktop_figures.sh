#!/usr/bin/env bash
# desktop_figures.sh [GAME] [RUNS]: the game's desktop figures beside the peer's (Debian's
# sgt-net, when installed), measured the same way from outside both programs under one private
# Xvfb (1080x1920x24): start to first painted content (median of RUNS, after a warm-up run),
# peak RSS, CPU over 10 s of a still screen, the CPU spent in the 2 s after one click on a tile
# (median of three starts: the first clicked after the still screen's 10 s, two more 3 s after
# their start) and the time until the screen stands still again, and the menu -> pack selection
# change. The game runs with an audio device (SDL's dummy driver) and the music off.
# GAME defaults to build/brindlemoor; prints a Markdown table.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:-$here/../build/brindlemoor}")
runs=${2:-5}
peer=/usr/games/sgt-net
for tool in Xvfb xdotool sqlite3 cc; do
  command -v "$tool" >/dev/null || { echo "desktop_figures: no $tool; run scripts/setup.sh --figures" >&2; exit 1; }
done
[[ -x $game ]] || { echo "desktop_figures: no game at $game (build it first)" >&2; exit 1; }
[[ -x $peer ]] || echo "desktop_figures: no $peer (Debian's sgt-puzzles): measuring the game alone" >&2
work=$(mktemp -d)
cc -O2 -o "$work/xwatch" "$here/desktop/xwatch.c" -lX11 -lXdamage -lXtst
xwatch=$work/xwatch

display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp -noreset -br >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
# As a player runs it: with an audio device (one that plays into nothing, at real speed), so that
# the mixer's own work is counted. The peer plays no sound.
export SDL_AUDIODRIVER=dummy
sleep 1

# A data folder whose tutorial is played and whose first ten 5x5 levels are solved, so that
# Play opens the pack selection and the level chooser has eleven open levels; the music is off
# (the effects play).
data=$work/data
printf 'frames 2\n' | "$game" --headless --data-dir "$data" >/dev/null 2>&1
sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('com.DefaultCompany.Brindlemoor.tutorial', 1);
  INSERT OR REPLACE INTO prefs VALUES('com.vasterop.connect.passed_5_str', 10);
  INSERT OR REPLACE INTO prefs VALUES('com.vasterop.connect.curr_5_str', 1);
  INSERT OR REPLACE INTO prefs VALUES('com.DefaultCompany.Brindlemoor.music', 0);"
play() { "$game" --data-dir "$data" "$@" 2>/dev/null; }
# Each start taps the same tile of the level as it opens: a window closed on a board in progress
# keeps it, and the next start would resume it with the tile turned (its tap solving the level).
fresh_board() { sqlite3 "$data/prefs.db" "DELETE FROM prefs WHERE key = 'com.ottervane.brindlemoor.board';"; }

# Starts a program, prints the milliseconds to its first painted content; its pid goes to $pid.
pid=
launch() {
  "$xwatch" launch "$work/pid" "$@"
  pid=$(cat "$work/pid")
  pids+=("$pid")
}
stop() {  # the program is not this shell's child: wait until it is gone
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
first_paint() {  # CMD...: median over RUNS, after one warm-up run
  launch "$@" >/dev/null; sleep 1; stop
  for _ in $(seq "$runs"); do
    launch "$@"; sleep 0.5; stop
  done | median
}
rss_mb() { awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }
# The window's top left corner on screen.
origin() {
  local w
  w=$(xdotool search --sync --onlyvisible --pid "$1" | tail -1)
  xdotool getwindowgeometry --shell "$w" | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}
click_at() {  # PID X Y (window-relative): "cpu_ms settle_ms"
  local ox oy
  read -r ox oy < <(origin "$1")
  "$xwatch" click "$1" $((ox + $2)) $((oy + $3)) 2
}
idle_cpu() {  # PID: percent of a core over 10 s, and how often the screen changed
  "$xwatch" idle "$1" 10 | awk '{printf "%.2f %% (%d screen changes)", $1 / 100, $2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else print "—" }'; }

# Window-relative positions at 540x960 (a headless `dump` at --screen 540x960 gives each
# object's world position; the menu and pack cameras show 20 units of height, the game 10,
# the level chooser 170 centred at y = 15).
play_bt=(270 538)      # menu: Play
tile=(270 399)         # game screen, 5x5 level 1: the tile in row 3, column 2 (a pipe)
pack5=(270 197)        # pack selection: 5x5
level_row_y=219        # level chooser: the first row of buttons, 86 pixels apart from x = 55

declare -A P G
if [[ -x $peer ]]; then
  P[paint]=$(first_paint "$peer")
  launch "$peer" >/dev/null
  sleep 2
  P[idle]=$(idle_cpu "$pid")
  read -r ox oy < <(origin "$pid")
  read -r gw gh < <(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --pid "$pid" | tail -1)" |
    awk -F= '/^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2} END {print w, h}')
  # The middle of its grid (the menu bar above, the status bar below).
  peer_tap() { "$xwatch" click "$pid" $((ox + gw / 2)) $((oy + gh / 2)) 2; }
  peer_tap >"$work/peer_taps"
  P[rss]=$(rss_mb "$pid")
  stop
  for _ in 2 3; do  # one click varies more than the figure's goal: the median of three starts
    launch "$peer" >/dev/null
    sleep 2
    read -r ox oy < <(origin "$pid")
    peer_tap >>"$work/peer_taps"
    stop
  done
  P[tap_cpu]=$(cut -d' ' -f1 "$work/peer_taps" | median)
  P[tap_settle]=$(cut -d' ' -f2 "$work/peer_taps" | median)
fi

G[paint_menu]=$(first_paint "$game" --data-dir "$data")
G[paint_game]=$(first_paint "$game" --data-dir "$data" --start-scene 1)

launch "$game" --data-dir "$data" >/dev/null
sleep 3  # the menu's opening animations
G[idle_menu]=$(idle_cpu "$pid")
G[rss_menu]=$(rss_mb "$pid")
read -r G[nav_cpu] G[nav_settle] < <(click_at "$pid" "${play_bt[@]}")
stop

fresh_board
launch "$game" --data-dir "$data" --start-scene 1 >/dev/null
sleep 3
G[idle_game]=$(idle_cpu "$pid")
click_at "$pid" "${tile[@]}" >"$work/game_taps"
G[rss_game]=$(rss_mb "$pid")
stop
for _ in 2 3; do
  fresh_board
  launch "$game" --data-dir "$data" --start-scene 1 >/dev/null
  sleep 3
  click_at "$pid" "${tile[@]}" >>"$work/game_taps"
  stop
done
G[tap_cpu]=$(cut -d' ' -f1 "$work/game_taps" | median)
G[tap_settle]=$(cut -d' ' -f2 "$work/game_taps" | median)

# Every screen once, then ten levels: menu, pack selection, level chooser, a level and back,
# ten times, back to the menu, the tutorial.
launch "$game" --data-dir "$data" >/dev/null
sleep 2
click_at "$pid" "${play_bt[@]}" >/dev/null
click_at "$pid" "${pack5[@]}" >/dev/null
for k in 0 1 2 3 4 5 6 7 8 9; do
  click_at "$pid" $((55 + 86 * (k % 6))) $((level_row_y + 86 * (k / 6))) >/dev/null
  xdotool key Escape
  sleep 2
done
for _ in 1 2; do xdotool key Escape; sleep 2; done
G[rss_walk]=$(rss_mb "$pid")
stop

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Taken $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs ($cpu), Xvfb 1080x1920x24; the game's window 540x960, software renderer."
echo
echo "| figure | sgt-net | Brindlemoor | ratio |"
echo "|---|---|---|---|"
echo "| start → first painted content, menu (median of $runs) | ${P[paint]:-—} ms | ${G[paint_menu]} ms | $(ratio "${G[paint_menu]}" "${P[paint]:-0}") |"
echo "| start → first painted content, game screen | | ${G[paint_game]} ms | $(ratio "${G[paint_game]}" "${P[paint]:-0}") |"
echo "| peak RSS, menu | ${P[rss]:-—} MB | ${G[rss_menu]} MB | $(ratio "${G[rss_menu]}" "${P[rss]:-0}") |"
echo "| peak RSS, game screen after a tap | | ${G[rss_game]} MB | $(ratio "${G[rss_game]}" "${P[rss]:-0}") |"
echo "| peak RSS, after every screen and ten levels | | ${G[rss_walk]} MB | $(ratio "${G[rss_walk]}" "${P[rss]:-0}") |"
echo "| CPU over 10 s of a still screen (menu) | ${P[idle]:-—} | ${G[idle_menu]} | |"
echo "| CPU over 10 s of a still screen (game) | | ${G[idle_game]} | |"
echo "| one tap on a tile: CPU in the next 2 s (median of 3 starts) | ${P[tap_cpu]:-—} ms | ${G[tap_cpu]} ms | $(ratio "${G[tap_cpu]}" "${P[tap_cpu]:-0}") |"
echo "| one tap on a tile: until the screen stands still | ${P[tap_settle]:-—} ms | ${G[tap_settle]} ms | |"
echo "| menu → pack selection: until the screen stands still | | ${G[nav_settle]} ms | |"
echo "| menu → pack selection: CPU in the next 2 s | | ${G[nav_cpu]} ms | |"
