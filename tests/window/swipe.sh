#!/usr/bin/env bash
# A word slid over in the real window under Xvfb with --swipe: the button pressed on a letter, the pointer moved
# over two more with it held, the button let go; the board, the word stack and the messages in the
# F12 screenshot are those of a headless run of the same seed that clicks the three letters and
# the last once more.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"
mkdir reference
cp ./*.LEX ./*.BGI ./*.CHR reference/

# The first language and EasyVex from the menus, "Ready!", then the cells (2,3), (1,2), (1,1) of the
# board by their middles.
LANGUAGE="50 75" MODE="50 85" READY="70 445"
CELLS=("77 237" "37 197" "37 157")
{
  at_x=0 at_y=0
  for point in "$LANGUAGE" "$MODE" "$READY" "${CELLS[@]}" "${CELLS[2]}"; do
    read -r x y <<< "$point"
    echo "mouse move $((x - at_x)) $((y - at_y))"
    echo "click left"
    echo "wait 2"
    at_x=$x at_y=$y
  done
  echo "screenshot word.png"
  echo "quit"
} > reference/clicks.txt
(cd reference && ../talmero --headless --script=clicks.txt --seed=7 --clock=2026-05-01T12:00:00) ||
  { echo "the headless reference failed"; exit 1; }

./talmero --swipe --mute --scale=1 --seed=7 --clock=2026-05-01T12:00:00 > talmero.out 2>&1 &
game=$!
window=$(WaitForWindow) || { cat talmero.out; exit 1; }
sleep 0.5
for point in "$LANGUAGE" "$MODE" "$READY"; do
  read -r x y <<< "$point"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.4
done
read -r x y <<< "${CELLS[0]}"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
sleep 0.2
for point in "${CELLS[@]:1}"; do
  read -r x y <<< "$point"
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.2
done
xdotool mouseup 1
sleep 0.4
ScreenshotByF12 talmero-0001.png

# The screen but for the score, which counts the ticks that passed.
Areas() {
  for crop in 230x420+0+0 410x450+230+0; do convert "$1" -crop "$crop" +repage rgb:- | md5sum; done
}
failed=0
if [ "$(Areas talmero-0001.png)" != "$(Areas reference/word.png)" ]; then
  echo "the slid word's screen differs from the clicked word's"
  failed=1
fi
CloseWindowForExitZero "$window" "$game" || failed=1
exit "$failed"
