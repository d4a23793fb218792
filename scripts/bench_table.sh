#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench), runs each briefly and prints one
# markdown table of the game's figures, headed by the machine they were taken on.
# Window figures run under a private Xvfb. A few minutes in all.
#   bash scripts/bench_table.sh                 # the table on standard output
#   BENCH_MIN_TIME=1 bash scripts/bench_table.sh  # steadier figures, slower
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-bench
min_time=${BENCH_MIN_TIME:-0.1}
idle_seconds=${IDLE_SECONDS:-10}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBM_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" >&2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# bench NAME FILTER: runs bench_NAME's benchmarks matching FILTER into $out/NAME.json.
bench() {
  echo "== bench_$1" >&2
  "$dir/bench/bench_$1" --benchmark_filter="$2" --benchmark_min_time="$min_time" \
    --benchmark_out="$out/$1.json" --benchmark_out_format=json >/dev/null 2>&1 || echo "bench_$1 failed" >&2
}

bench flow_scan 'BM_FlowScanMove9x9'
bench menu_start '.'
bench game_frame '.'
bench render_frame 'BM_OffscreenRedraw'
bench sprite_draws '.'
bench level_generation 'BM_FullBoard|BM_MidPackBoard'
bench startup 'BM_HeadlessFirstScreenshot'
if command -v xvfb-run >/dev/null; then
  echo "== window benchmarks under Xvfb" >&2
  for b in render_frame startup; do
    filter='BM_WindowRedraw'
    [[ $b == startup ]] && filter='BM_WindowFirstFrame'
    xvfb-run -a -s "-screen 0 1080x1920x24 -nolisten tcp" "$dir/bench/bench_$b" --benchmark_filter="$filter" \
      --benchmark_min_time="$min_time" --benchmark_out="$out/${b}_window.json" --benchmark_out_format=json \
      >/dev/null 2>&1 || echo "bench_$b in a window failed" >&2
  done
  echo "== idle CPU and peak memory (${idle_seconds}s per renderer)" >&2
  bash scripts/measure_idle_cpu.sh "$dir/brindlemoor" "$idle_seconds" >"$out/idle.txt" 2>/dev/null ||
    echo "idle measurement failed" >&2
fi

# Peak memory of ten seconds of the game screen, headless.
printf 'frames 600\n' >"$out/ten_seconds.txt"
/usr/bin/time -f '%M' -o "$out/headless_rss.txt" "$dir/brindlemoor" --headless --start-scene 1 \
  --script "$out/ten_seconds.txt" >/dev/null 2>&1 || true

cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
echo "Taken $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs: ${cpu:-unknown CPU}; Release build, --benchmark_min_time=$min_time."
echo
echo '| figure | value | benchmark |'
echo '|---|---|---|'
jq -r -s '
  def fmt: if . >= 1e9 then "\(. / 1e9 * 100 | round / 100) s"
           elif . >= 1e6 then "\(. / 1e6 * 100 | round / 100) ms"
           elif . >= 1e3 then "\(. / 1e3 * 100 | round / 100) µs"
           else "\(. * 10 | round / 10) ns" end;
  def ns: .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]);
  def describe:
    if test("FlowScanMove9x9") then "flow scan, one move on a 9x9 board"
    elif test("MenuStartStoreAndLists") then "menu start: store opened and read, five level lists read and parsed"
    elif test("MenuSceneLoad") then "menu start: the whole menu scene loaded and drawn once (headless)"
    elif test("GameFrameStill") then "game screen frame, still 9x9 board (logic, no renderer)"
    elif test("GameFrameWhileTurning") then "game screen frame, 9x9 board, a tap every 12 frames (logic, turn, scan)"
    elif test("GameScreenStart") then "game screen start, 9x9 (layout, 81 tiles, first scan)"
    elif test("OffscreenRedraw") then "drawing one game frame, headless software painter, \(capture("/(?<w>[0-9]+)/(?<h>[0-9]+)") | "\(.w)x\(.h)")"
    elif test("FirstDrawMenu") then "the window renderer at 540x960: first two draws of the menu (the first to show its pictures), picture cache warm"
    elif test("FirstDrawGame") then "the window renderer at 540x960: first two draws of the game screen, picture cache warm"
    elif test("TileTap") then "the window renderer at 540x960: one tap on a tile, every frame of its turn drawn as the window draws it"
    elif test("TileTurnFrame") then "the window renderer at 540x960: one frame of a tile turning"
    elif test("WindowRedraw/software") then "drawing one frame in a 540x960 window (Xvfb), SDL software renderer"
    elif test("WindowRedraw/opengl") then "drawing one frame in a 540x960 window (Xvfb), SDL OpenGL renderer (software GL)"
    elif test("HeadlessFirstScreenshot") then "process start to first frame, headless (with a 1080x1920 screenshot, and exit)"
    elif test("WindowFirstFrame/software") then "process start to first frame in a window, software renderer (and exit)"
    elif test("WindowFirstFrame/opengl") then "process start to first frame in a window, OpenGL renderer (and exit)"
    elif test("FullBoard") then "level generation, full \(capture("/(?<n>[0-9])") | "\(.n)x\(.n)") board (median per level)"
    elif test("MidPackBoard") then "level generation, mid-pack \(capture("/(?<n>[0-9])") | "\(.n)x\(.n)") board (median per level)"
    else . end;
  [.[] | .benchmarks[]] | .[]
  | select((.aggregate_name // "median") == "median")
  | select(.error_occurred | not)
  | "| \(.run_name | describe) | \(ns | fmt) | `\(.run_name)` |"
' "$out"/*.json
if [[ -s "$out/idle.txt" ]]; then
  while read -r renderer _ _ pct _ _ _ _ _ _ rss _; do
    echo "| idle CPU, still menu in a window, $renderer renderer | $pct % of a core | scripts/measure_idle_cpu.sh |"
    echo "| peak memory, window, $renderer renderer | $((rss / 1024)) MB | scripts/measure_idle_cpu.sh |"
  done <"$out/idle.txt"
fi
if [[ -s "$out/headless_rss.txt" ]]; then
  echo "| peak memory, headless, ten seconds of the game screen | $(($(tail -n 1 "$out/headless_rss.txt") / 1024)) MB | /usr/bin/time |"
fi
