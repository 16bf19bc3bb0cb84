#!/usr/bin/env bash
# Measures the desktop game the way a player meets it, under Xvfb: how long
# from fork to the first frame on screen, peak memory at the menu, on the
# board and after 20 taps, what waiting costs (menu and board, 10 s each),
# the loading screen's CPU, the CPU of 20 board taps 250 ms apart (+ 2 s
# for their animations) with the frame rate and the longest frame intervals
# while they animate, and how soon a press is answered by a frame (10 presses
# 400 ms apart, on a still board or over what the last one set off). Prints a
# table of medians over the runs.
#
#   bench/desktop.sh [-n RUNS] [-w WxH] [-k] [PLINDOR] [-- GAME OPTIONS...]
#     -n RUNS   runs to take the median of (default 5)
#     -w WxH    the window's size in points (default 450x800; 1440x2560 and
#               900x1600 are the big windows of the figures)
#     -k        keep the work folder (per-run figures, logs) and say where
#     PLINDOR   the game to measure (default build/default/Hosts/desktop/plindor)
#
# Each run plays a returning player: the save file of a first launch made
# before the runs (a first launch also writes and syncs a new save file
# before its first frame, which measures the disk more than the game),
# marked with plindor-save as one whose tutorial has begun and whose
# sign-in calendar has opened today, so nothing stands between the menu and
# the board.
#
# Nothing in the game helps: a preloaded probe (desktop/present_probe.c)
# notes when SDL is first asked to show a frame and counts the frames shown;
# CPU time comes from /proc (every thread of the process, in nanoseconds),
# peak memory from VmHWM; taps are real X events (xdotool). The machine's
# load is printed with the table: CPU figures of a shared machine are noisy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5 keep=0 size=450x800
while getopts "n:w:k" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    w) size=$OPTARG ;;
    k) keep=1 ;;
    *) sed -n '12,17p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
game=${1:-$here/../build/default/Hosts/desktop/plindor}
[[ $# -gt 0 ]] && shift
[[ "${1:-}" == "--" ]] && shift
game_args=("$@")
[[ "$size" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "desktop.sh: -w takes WxH, not $size" >&2; exit 2; }
win_w=${BASH_REMATCH[1]} win_h=${BASH_REMATCH[2]}
game_args=(--window "$size" "${game_args[@]}")
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "desktop.sh: needs $tool (tools/install-deps --bench)" >&2; exit 1; }
done
[[ -x "$game" ]] || { echo "desktop.sh: no game at $game" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plindor-desktop-bench-XXXXXX")
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  if [[ $keep -eq 1 ]]; then echo "work folder: $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/probe.so" "$here/desktop/present_probe.c" -ldl
cc -O2 -o "$work/press" "$here/desktop/press_latency.c" -lX11 -l:libXtst.so.6

# A display of our own; Xvfb writes its number once it listens.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "$((win_w > 1280 ? win_w + 64 : 1280))x$((win_h > 960 ? win_h + 64 : 1024))x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# Seconds since the epoch with microseconds, without forking.
now() { echo "$EPOCHREALTIME"; }
# CPU nanoseconds of every live thread of process $1.
cpu_ns() {
  local total=0 t ns
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$t" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}
peak_rss_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status; }
presents() { awk '{ print $2 + 0 }' "$1" 2>/dev/null || echo 0; }
# Design units are 720 x 1280 with y down here, scaled to the window.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
to_window() { awk -v v="$1" -v w="$win_w" 'BEGIN { printf "%d", v * w / 720 }'; }
design_click() { click "$(to_window "$1")" "$(to_window "$2")"; }
# Board cell (column, row) in design units: 72-unit cells, row 0 at y 445.
cell_click() { design_click $((36 + 72 * $1)) $((445 + 72 * $2)); }
cell_press() { "$work/press" "$dir/probe" "$wid" "$(to_window $((36 + 72 * $1)))" "$(to_window $((445 + 72 * $2)))"; }
sleep_until() { local left; left=$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; printf "%.6f", (d > 0 ? d : 0) }'); sleep "$left"; }
secs() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) }'; }

# A first launch whose save file every run starts from.
make_save() {
  mkdir -p "$work/save"
  env LD_PRELOAD="$work/probe.so" PLINDOR_PROBE="$work/save.probe" \
    "$game" --data-dir "$work/save" "${game_args[@]}" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 400); do [[ -s "$work/save.probe" ]] && break; sleep 0.01; done
  sleep 1
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local tool="$here/../build/default/tools/plindor-save/plindor-save"
  if [[ -x "$tool" ]]; then
    "$tool" set "$work/save/Plindor.sav" 16=1 17=$(($(date -u +%s) / 86400)) >/dev/null
  else
    echo "desktop.sh: no $tool: the tutorial and the sign-in calendar may get in the way" >&2
  fi
}

one_run() {
  local run=$1 dir="$work/run$1" pid t0 first start c0 c1 p0 p1
  mkdir -p "$dir"
  cp -r "$work/save" "$dir/data"
  (
    echo "$EPOCHREALTIME" >"$dir/t0"
    exec env LD_PRELOAD="$work/probe.so" PLINDOR_PROBE="$dir/probe" PLINDOR_PROBE_LOG="$dir/presents" \
      "$game" --data-dir "$dir/data" "${game_args[@]}" >"$dir/log" 2>&1
  ) &
  pid=$!
  for _ in $(seq 400); do [[ -s "$dir/probe" ]] && break; sleep 0.01; done
  [[ -s "$dir/probe" ]] || { echo "desktop.sh: run $run showed no frame" >&2; cat "$dir/log" >&2; return 1; }
  t0=$(cat "$dir/t0")
  first=$(awk '{ printf "%.6f", $1 / 1e9 }' "$dir/probe")
  # By the process, not the title: the game keeps the title up to date.
  wid=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -1 || true)
  [[ -n "$wid" ]] || { echo "desktop.sh: run $run: no window" >&2; kill "$pid"; return 1; }
  c0=$(cpu_ns "$pid")
  sleep_until "$(awk -v f="$first" 'BEGIN { printf "%.6f", f + 4.0 }')"
  c1=$(cpu_ns "$pid")
  echo "loading_cpu_s $(awk -v c="$((c1 - c0))" 'BEGIN { printf "%.3f", c / 1e9 }')" >>"$dir/figures"
  echo "first_present_ms $(awk -v a="$t0" -v b="$first" 'BEGIN { printf "%.1f", (b - a) * 1000 }')" >>"$dir/figures"

  # The menu: settled after its entrance, then 10 s of waiting (fireworks go up now and then).
  sleep_until "$(awk -v f="$first" 'BEGIN { printf "%.6f", f + 5.5 }')"
  echo "rss_menu_mib $(peak_rss_mib "$pid")" >>"$dir/figures"
  start=$(now); c0=$(cpu_ns "$pid"); p0=$(presents "$dir/probe")
  sleep 10
  c1=$(cpu_ns "$pid"); p1=$(presents "$dir/probe")
  echo "menu_cpu_pct $(awk -v c="$((c1 - c0))" -v s="$(secs "$start" "$(now)")" 'BEGIN { printf "%.3f", c / 1e9 / s * 100 }')" >>"$dir/figures"
  echo "menu_presents_per_s $(awk -v p="$((p1 - p0))" 'BEGIN { printf "%.1f", p / 10 }')" >>"$dir/figures"

  # The board: start, wait for the level's intro and the candies to drop in.
  design_click 360 727
  sleep 6
  echo "rss_board_mib $(peak_rss_mib "$pid")" >>"$dir/figures"
  start=$(now); c0=$(cpu_ns "$pid"); p0=$(presents "$dir/probe")
  sleep 10
  c1=$(cpu_ns "$pid"); p1=$(presents "$dir/probe")
  echo "board_idle_cpu_pct $(awk -v c="$((c1 - c0))" -v s="$(secs "$start" "$(now)")" 'BEGIN { printf "%.3f", c / 1e9 / s * 100 }')" >>"$dir/figures"
  echo "board_idle_presents $((p1 - p0))" >>"$dir/figures"

  # 20 taps a quarter of a second apart over the board, then 2 s for what they set off.
  c0=$(cpu_ns "$pid"); start=$(now)
  for i in $(seq 0 19); do
    cell_click $(((i * 3) % 10)) $((9 - (i * 7) % 10))
    sleep_until "$(awk -v s="$start" -v i="$i" 'BEGIN { printf "%.6f", s + (i + 1) * 0.25 }')"
  done
  sleep 2
  c1=$(cpu_ns "$pid")
  echo "taps_cpu_s $(awk -v c="$((c1 - c0))" 'BEGIN { printf "%.3f", c / 1e9 }')" >>"$dir/figures"
  echo "rss_taps_mib $(peak_rss_mib "$pid")" >>"$dir/figures"
  # Frames while the taps animate: intervals under a tenth of a second are
  # animation (the loop waits longer only when nothing moves).
  awk -v a="$start" -v b="$(now)" '{ t = $1 / 1e9 } t >= a && t <= b { if (p) { d = t - p; if (d < 0.1) print d * 1000 } p = t }' \
    "$dir/presents" | sort -g >"$dir/intervals"
  echo "taps_fps $(awk '{ s += $1 } END { printf "%.1f", NR ? NR / (s / 1000) : 0 }' "$dir/intervals")" >>"$dir/figures"
  echo "taps_p95_interval_ms $(awk '{ v[NR] = $1 } END { i = int(NR * 0.95 + 0.999); printf "%.1f", NR ? v[i < 1 ? 1 : i] : 0 }' "$dir/intervals")" >>"$dir/figures"
  echo "taps_max_interval_ms $(tail -1 "$dir/intervals")" >>"$dir/figures"

  # Presses answered: 10, 400 ms apart, after 3 s for the board to settle.
  sleep 3
  for i in $(seq 0 9); do
    cell_press $(((i * 7 + 1) % 10)) $(((i * 3 + 2) % 10)) >>"$dir/press_ms"
    sleep 0.27
  done
  echo "press_ms $(grep -v -- - "$dir/press_ms" | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')" >>"$dir/figures"
  echo "press_max_ms $(grep -v -- - "$dir/press_ms" | sort -g | tail -1)" >>"$dir/figures"

  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

make_save
for r in $(seq "$runs"); do
  one_run "$r"
done

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
figure() { cat "$work"/run*/figures | awk -v k="$1" '$1 == k { print $2 }' | median; }
range() { cat "$work"/run*/figures | awk -v k="$1" '$1 == k { print $2 }' | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s..%s", lo, hi }'; }

echo "plindor desktop, median of $runs runs under Xvfb ($(basename "$game") ${game_args[*]:-})"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '| %-52s | %10s | %-18s |\n' "figure" "median" "range"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..20})"
row() { printf '| %-52s | %10s | %-18s |\n' "$1" "$(figure "$2")" "$(range "$2")"; }
row "fork to first frame presented (ms)" first_present_ms
row "CPU during the 4 s loading screen (CPU-s)" loading_cpu_s
row "peak RSS at the menu (MiB)" rss_menu_mib
row "CPU on the main menu, 10 s (% of a core)" menu_cpu_pct
row "frames presented per second on the menu" menu_presents_per_s
row "peak RSS on the board (MiB)" rss_board_mib
row "CPU while the board waits, 10 s (% of a core)" board_idle_cpu_pct
row "frames presented while the board waits, 10 s" board_idle_presents
row "CPU of 20 taps 250 ms apart + 2 s (CPU-s)" taps_cpu_s
row "peak RSS after 20 taps (MiB)" rss_taps_mib
row "frames per second while the taps animate" taps_fps
row "95th-percentile frame interval then (ms)" taps_p95_interval_ms
row "longest frame interval then (ms)" taps_max_interval_ms
row "press to the next frame, median of 10 (ms)" press_ms
row "press to the next frame, slowest of 10 (ms)" press_max_ms
