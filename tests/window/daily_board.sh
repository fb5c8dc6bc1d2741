#!/usr/bin/env bash
# The board of the day in the window: the F12 screenshot of the board that the window deals with
# its clock at 20:30 on New Year's Day in New York's winter time is, byte for byte, the screenshot
# a headless run takes of the same instant in UTC, 01:30 the next morning: the next day's board.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

# Headless: the first language, EasyVex, "Ready!", the board.
printf 'key Enter\nkey Enter\nkey Enter\nwait 3\nscreenshot headless.png\nquit\n' > board.txt
TZ=UTC0 ./talmero --headless --script=board.txt --no-mouse --daily --clock=2027-01-02T01:30:00 \
  > headless.out 2>&1 || { cat headless.out; exit 1; }

TZ=EST5 ./talmero --daily --no-mouse --mute --scale=1 --clock=2027-01-01T20:30:00 > talmero.out 2>&1 &
game=$!
window=$(WaitForWindow) || { cat talmero.out; exit 1; }
xdotool windowfocus "$window"
sleep 0.3
for key in Return Return Return; do
  xdotool key --window "$window" "$key"
  sleep 0.3
done
ScreenshotByF12 talmero-0001.png
failed=0
if ! cmp -s talmero-0001.png headless.png; then
  echo "the window's board of the day is not the headless run's"
  failed=1
fi
CloseWindowForExitZero "$window" "$game" || failed=1
exit "$failed"
