#!/usr/bin/env bash
# F12 on a disk that takes no more bytes (a file size limit of 0): one line on standard error names
# the screenshot, no file or part of one is left, and the game plays on to a closed window.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

# Standard error goes through a pipe, which the limit does not touch.
prlimit --fsize=0 ./talmero --mute > talmero.out 2> >(cat > talmero.err) &
game=$!
window=$(WaitForWindow) || { cat talmero.out talmero.err; exit 1; }
for _ in $(seq 50); do
  xdotool key F12
  sleep 0.2
  grep -q 'screenshot' talmero.err && break
done
sleep 0.3
failed=0
grep -qx 'talmero: could not write the screenshot talmero-0001.png: .*' talmero.err ||
  { echo "standard error:"; cat talmero.err; failed=1; }
leftovers=$(ls | grep -c '^talmero-[0-9]' || true)
[ "$leftovers" -eq 0 ] || { echo "left behind:"; ls talmero-[0-9]*; failed=1; }
kill -0 "$game" 2>/dev/null || { echo "the game ended"; failed=1; }

"$WINDOW_CLOSE" "$window"
code=0
timeout 10 tail --pid="$game" -f /dev/null || { echo "the game did not end"; kill "$game"; failed=1; }
wait "$game" || code=$?
[ "$code" -eq 0 ] || { echo "exit code $code after the window was closed"; failed=1; }
exit "$failed"
