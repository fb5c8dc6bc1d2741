#!/usr/bin/env bash
# The window game's footprint beside a bare SDL2 window that waits in SDL_WaitEvent, each on an
# Xvfb of its own, measured over the same seconds: resident memory, threads, wake-ups a second
# (voluntary context switches, of the main line and of the whole process), CPU of the program and
# of its X server; at the language menu and in a running game (keyboard play, the first language
# and EasyVex), as ratios. Then the first frame: the time from the start of a program to its first
# picture on the X display (first_frame), the game's taken in turn with DOSBox's at its prompt
# (at the game's default scale against DOSBox's picture doubled, and at scale 1 against DOSBox as
# it comes), or with the bare window's where DOSBox is not installed; medians and the median of
# the ratios run by run.
# Usage: bench/footprint.sh [BUILD_DIR] [MENU_SECONDS] [GAME_SECONDS] [FIRST_FRAME_ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
menu_seconds=${2:-10}
game_seconds=${3:-18}  # a game lasts 22 s; from its second second on, through seven beeps
rounds=${4:-15}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

work=$(mktemp -d)
pids=()
cleanup() {  # the programs first, then their X servers
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# An X display number nobody uses, from FOOTPRINT_DISPLAY (default 130) upwards.
next_display=${FOOTPRINT_DISPLAY:-130}
StartXvfb() {
  while [ -e "/tmp/.X11-unix/X$next_display" ] || [ -e "/tmp/.X$next_display-lock" ]; do
    next_display=$((next_display + 1))
  done
  Xvfb ":$next_display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  XVFB_PID=$!
  XVFB_DISPLAY=":$next_display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$next_display" ] && break; sleep 0.1; done
  next_display=$((next_display + 1))
}

# Nanoseconds on a processor, all threads together (finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%.0f\n", n}'; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$2/status"; }
all_wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
status_field() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"; }

# One reading of a program and its X server: the counters now.
Read() {  # pid xvfb-pid
  echo "$(cpu_ns "$1") $(wakeups "$1" "$1") $(all_wakeups "$1") $(cpu_ns "$2")"
}

# The figures of a stretch between two readings, per second, and the memory and threads at its end.
Figures() {  # pid before after seconds
  local rss threads
  rss=$(status_field "$1" VmRSS)
  threads=$(status_field "$1" Threads)
  echo "$2 $3" | awk -v s="$4" -v rss="$rss" -v threads="$threads" '{
    printf "%.1f %d %.1f %.1f %.3f %.3f\n", rss / 1024, threads, ($6 - $2) / s, ($7 - $3) / s,
      100 * ($5 - $1) / 1e9 / s, 100 * ($8 - $4) / 1e9 / s }'
}

Table() {  # title game-figures bare-figures
  echo "$2 $3" | awk -v title="$1" '
    function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : (a > 0 ? "-" : "1") }
    BEGIN { split("resident MiB,threads,main line wake-ups/s,all wake-ups/s,CPU % of a core,X server CPU %", name, ",") }
    { printf "%s\n  %-24s %10s %10s %8s\n", title, "", "game", "bare", "ratio"
      for (i = 1; i <= 6; ++i) printf "  %-24s %10s %10s %8s\n", name[i], $i, $(i + 6), ratio($i, $(i + 6)) }'
}

cp -r "$build/game/." "$work/game"
StartXvfb
game_x=$XVFB_PID game_display=$XVFB_DISPLAY
StartXvfb
bare_x=$XVFB_PID bare_display=$XVFB_DISPLAY

(cd "$work/game" && DISPLAY=$game_display exec ./talmero --no-mouse --seed=7 >"$work/game.out" 2>&1) &
game=$!
pids+=($game)
DISPLAY=$bare_display "$build/bare_window" &
bare=$!
pids+=($bare)
window=$(DISPLAY=$game_display timeout 20 xdotool search --sync --name '^Talmero$' | head -n 1)
sleep 2  # both settled: the menu drawn, the bare window shown

game_before=$(Read "$game" "$game_x")
bare_before=$(Read "$bare" "$bare_x")
sleep "$menu_seconds"
game_menu=$(Figures "$game" "$game_before" "$(Read "$game" "$game_x")" "$menu_seconds")
bare_menu=$(Figures "$bare" "$bare_before" "$(Read "$bare" "$bare_x")" "$menu_seconds")

# The first language, EasyVex, then "Ready!" dismissed: the clock runs.
for _ in 1 2 3; do
  DISPLAY=$game_display xdotool key --window "$window" Return
  sleep 0.5
done
sleep 1
game_before=$(Read "$game" "$game_x")
bare_before=$(Read "$bare" "$bare_x")
sleep "$game_seconds"
game_play=$(Figures "$game" "$game_before" "$(Read "$game" "$game_x")" "$game_seconds")
bare_play=$(Figures "$bare" "$bare_before" "$(Read "$bare" "$bare_x")" "$game_seconds")

echo "talmero against a bare SDL2 window, Xvfb 1280 x 1024, SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
Table "at the language menu, $menu_seconds s" "$game_menu" "$bare_menu"
Table "in a game, $game_seconds s" "$game_play" "$bare_play"
if [ -s "$work/game.out" ]; then
  echo "the game said:"
  cat "$work/game.out"
fi

# ---- the first frame --------------------------------------------------------------------------
if [ ! -x "$build/first_frame" ]; then
  echo "no first_frame in $build (it needs the X DAMAGE extension's headers): first frames not measured"
  exit 0
fi
for ((i = ${#pids[@]} - 1; i >= 0; --i)); do  # the programs first, then their X servers
  kill "${pids[i]}" 2>/dev/null || true
  wait "${pids[i]}" 2>/dev/null || true
done
pids=()
StartXvfb
export DISPLAY=$XVFB_DISPLAY
mkdir -p "$work/dosbox-home"
printf '[render]\nscaler=normal2x forced\n' > "$work/dosbox-2x.conf"
# One program's first frame in milliseconds; DOSBox gets a home of its own for the settings file
# it writes at its first start.
FirstFrame() {
  (cd "$work/game" && HOME="$work/dosbox-home" "$build/first_frame" "$@")
}
# Runs the two commands (two strings) in turn, rounds times; prints both medians and the median
# of the ratios A / B.
Pairs() {  # title command-a command-b
  local a b list=""
  for _ in $(seq "$rounds"); do
    a=$(eval FirstFrame "$2") || { echo "$1: no first frame"; return; }
    b=$(eval FirstFrame "$3") || { echo "$1: no first frame"; return; }
    list="$list $a $b"
  done
  echo "$list" | awk -v title="$1" '
    function median(v, n,   i, j, t) {
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
    { for (i = 1; i <= NF; i += 2) { n++; a[n] = $i; b[n] = $(i + 1); r[n] = $i / $(i + 1) } }
    END { printf "  %-52s %7.1f ms %7.1f ms %6.2f\n", title, median(a, n), median(b, n), median(r, n) }'
}
game="./talmero --mute --no-mouse"
echo "first frame after the start, $rounds runs each in turn, Xvfb 1280 x 1024 (medians, ratio run by run):"
printf "  %-52s %10s %10s %6s\n" "" "game" "yardstick" "ratio"
if command -v dosbox > /dev/null; then
  Pairs "game (scale 2) / DOSBox at its prompt, doubled (1280 x 800)" "$game" "dosbox -conf $work/dosbox-2x.conf"
  Pairs "game --scale=1 / DOSBox at its prompt (640 x 400)" "$game --scale=1" "dosbox"
else
  echo "  DOSBox is not installed: the bare SDL2 window alone"
fi
Pairs "game (scale 2) / a bare SDL2 window (1280 x 960)" "$game" "$build/bare_window"
