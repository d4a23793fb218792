#!/usr/bin/env bash
# measure_idle_cpu.sh [GAME] [SECONDS]: idle CPU and peak memory of the window on a still
# screen, once per renderer, under a private Xvfb. GAME defaults to build/brindlemoor.
# Prints one line per renderer: CPU percent of one core over SECONDS, peak RSS.
set -euo pipefail
game=${1:-build/brindlemoor}
secs=${2:-10}
hz=$(getconf CLK_TCK)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
data=$(mktemp -d)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for renderer in software opengl; do
  DISPLAY=$display "$game" --renderer "$renderer" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 3  # let start-up and the first screen's animations settle
  t0=$(cpu_ticks "$pid")
  sleep "$secs"
  t1=$(cpu_ticks "$pid")
  rss=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v r="$renderer" -v d=$((t1 - t0)) -v hz="$hz" -v s="$secs" -v m="$rss" \
    'BEGIN { printf "%-8s idle CPU %.2f %% of a core, peak RSS %s\n", r, 100 * d / hz / s, m }'
done
rm -rf "$data"
