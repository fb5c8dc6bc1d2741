#!/usr/bin/env bash
# The bar of the time left in the real window under Xvfb, played with the keyboard: at scale 2 it
# sits in a strip of its own under the picture (rows 960 to 971), full when the game starts, empties
# with the clock, and grows with the bonus of a word; the F12 screenshot stays the 640 x 480 picture.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
RUN_DIR=$(mktemp -d)
trap 'rm -rf "$RUN_DIR"' EXIT
cp "$GAME_DIR"/EGAVGA.BGI "$GAME_DIR"/TRIP.CHR "$RUN_DIR"
# Every cell of the board is an A: the first two cells make the word AA.
printf '*Aish\r\n"A\r\nAA\r\nAAA\r\n' > "$RUN_DIR/TALAAA.LEX"
cd "$RUN_DIR"

"$GAME_DIR/talmero" --mute --no-mouse --scale=2 > talmero.out 2>&1 &
game=$!
window=$(WaitForWindow) || { cat talmero.out; exit 1; }
sleep 0.5
failed=0
Shot() {  # name: the window as a PPM
  import -window "$window" "$1.png"
  convert "$1.png" ppm:- > "$1.ppm"
}
Check() {  # what name rules...
  local what=$1 name=$2
  shift 2
  "$PIXEL_CHECK" "$name.ppm" size 1280 972 "$@" || { echo "$what: wrong"; failed=1; }
}

Shot menu
Check "the strip at the menu" menu all 0 960 1279 971 000000
xdotool key --window "$window" Return
sleep 0.3
xdotool key --window "$window" Return
sleep 0.3
xdotool key --window "$window" Return  # Ready!: the clock starts at 400 ticks
sleep 0.3
Shot start
# The bar one screen row in from the strip's edges: cyan from the left, the track after it.
Check "the bar at the start" start all 0 966 1200 966 55FFFF all 0 960 1279 961 000000 \
  all 0 970 1279 971 000000
sleep 4
Shot later
Check "the bar four seconds on" later all 0 966 900 966 55FFFF all 1140 966 1279 966 555555
xdotool key --window "$window" Return Right Return Return  # AA: 200 ticks more
sleep 0.3
Shot bonus
Check "the bar after the bonus" bonus all 0 966 1250 966 55FFFF
xdotool key --window "$window" F12
for _ in $(seq 20); do [ -s talmero-0001.png ] && break; sleep 0.1; done
convert talmero-0001.png ppm:- > screenshot.ppm
"$PIXEL_CHECK" screenshot.ppm size 640 480 || { echo "the screenshot is not the picture alone"; failed=1; }

kill "$game"
wait "$game" || true
[ "$failed" -eq 0 ] || cat talmero.out
exit "$failed"
