#!/usr/bin/env bash
# The game in its window under Xvfb: the first screen's backdrop (blue title band with white text
# over a light cyan body) in the F12 screenshot and in the window itself at scale 2, the drawn
# pointer under the host pointer, the time bar's strip under the picture black at the menu (no game
# runs), and exit code 0 when the window is closed.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

./talmero --mute --scale=2 > talmero.out 2>&1 &
game=$!
window=$(WaitForWindow) || { cat talmero.out; exit 1; }

# The host pointer near the bottom-right corner: window pixel 1270, 950 is screen pixel 635, 475.
xdotool mousemove --window "$window" 1270 950
ScreenshotByF12 talmero-0001.png
import -window "$window" window.png
failed=0
convert talmero-0001.png ppm:- > screenshot.ppm
"$PIXEL_CHECK" screenshot.ppm size 640 480 \
  only 0 0 639 30 0000AA,FFFFFF some 0 0 639 30 FFFFFF \
  all 220 31 620 460 55FFFF \
  all 635 475 635 475 000000 all 636 476 636 476 AAAAAA || { echo "F12 screenshot: wrong"; failed=1; }
convert window.png ppm:- > window.ppm
"$PIXEL_CHECK" window.ppm size 1280 972 all 0 960 1279 971 000000 \
  only 0 0 1279 61 0000AA,FFFFFF some 0 0 1279 61 FFFFFF \
  all 440 62 1240 920 55FFFF \
  all 1270 950 1271 951 000000 all 1272 952 1273 953 AAAAAA || { echo "window picture: wrong"; failed=1; }

CloseWindowForExitZero "$window" "$game" || failed=1
exit "$failed"
