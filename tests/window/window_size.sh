#!/usr/bin/env bash
# The window on a 1280 x 1024 desktop: the default scale fits it, with the time bar's strip of its
# own under the picture (six screen rows at the scale), an asked-for scale that does not fit is
# lowered to the largest that does with one line saying so, and Alt+Enter twice gives the window
# back the place and size the player gave it.
XVFB_SCREEN=1280x1024
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

Geometry() { xdotool getwindowgeometry "$1" | awk '/Position|Geometry/ {printf "%s ", $2}'; }

failed=0
# options | window size | what the run says on standard error
while IFS='|' read -r options size expected; do
  ./talmero --mute $options > out.txt 2> err.txt &
  game=$!
  window=$(WaitForWindow) || { cat err.txt; exit 1; }
  sleep 0.3
  got=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
  said=$(cat err.txt)
  if [ "$got" != "$size" ] || [ "$said" != "$expected" ]; then
    echo "with '$options': a $got window and '$said'; expected $size and '$expected'"
    failed=1
  fi
  kill "$game"
  wait "$game" || true
done <<CASES
|1280x972|
--scale=1|640x486|
--scale=1 --no-time-bar|640x480|
--scale=3|1280x972|talmero: --scale=3 does not fit the desktop (1280 x 1024): scale 2
CASES

# Full screen takes a window manager that knows it.
if ! command -v openbox > /dev/null; then
  echo "openbox is not installed: Alt+Enter not tried"
  exit "$failed"
fi
openbox > /dev/null 2>&1 &
manager=$!
trap 'kill $manager; rm -rf "$RUN_DIR"' EXIT
./talmero --mute --scale=1 > out.txt 2>&1 &
game=$!
window=$(WaitForWindow) || { cat out.txt; exit 1; }
# Moved and resized by the player first.
xdotool windowmove --sync "$window" 100 50
xdotool windowsize --sync "$window" 900 700
sleep 0.3
before=$(Geometry "$window")
xdotool key --window "$window" alt+Return
sleep 0.5
full=$(Geometry "$window")
xdotool key --window "$window" alt+Return
sleep 0.5
after=$(Geometry "$window")
if [ "$after" != "$before" ] || [ "$full" = "$before" ]; then
  echo "window before full screen: $before; in it: $full; after: $after"
  failed=1
fi
kill "$game"
wait "$game" || true
exit "$failed"
