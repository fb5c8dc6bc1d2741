#!/usr/bin/env bash
# SIGTERM to the game in its window while the X server is stopped (a suspended remote session):
# the main line waits on the server for ever, yet the game ends within two seconds with 143 and
# one line that says the display did not answer.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

server=$TALMERO_XVFB_PID
trap 'kill -CONT "$server" 2>/dev/null; rm -rf "$RUN_DIR"' EXIT

./talmero --mute > talmero.out 2> talmero.err &
game=$!
WaitForWindow > /dev/null || { cat talmero.out talmero.err; exit 1; }
sleep 0.3
kill -STOP "$server"
sleep 0.2
started=$(date +%s%N)
kill -TERM "$game"
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
ended=$(date +%s%N)
failed=0
if kill -0 "$game" 2>/dev/null; then
  echo "the game still runs 5 s after SIGTERM"
  kill -KILL "$game"
  failed=1
fi
code=0
wait "$game" || code=$?
kill -CONT "$server"
took=$(( (ended - started) / 1000000 ))
[ "$code" -eq 143 ] || { echo "exit code $code, not 143"; failed=1; }
[ "$took" -lt 2000 ] || { echo "it took $took ms to end"; failed=1; }
grep -qx 'talmero: the display does not answer: the game ends without it' talmero.err ||
  { echo "standard error:"; cat talmero.err; failed=1; }
exit "$failed"
