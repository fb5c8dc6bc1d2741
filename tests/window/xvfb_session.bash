# Shared by the window scripts: runs the script again inside its own Xvfb session, and waits for
# a window. Sourced; the script passes its own path.
set -euo pipefail

# Outside Xvfb: start one and run the script in it (skip when Xvfb is missing). The server picks
# its own free display and says which (-displayfd), so that window tests run side by side never
# meet on one display, as two "xvfb-run -a" started at once can.
EnterXvfb() {
  local script=$1
  shift
  if [ -n "${TALMERO_IN_XVFB:-}" ]; then
    return
  fi
  if [ -z "${XVFB_RUN:-}" ] || ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
  fi
  local said display server code=0
  said=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${XVFB_SCREEN:-1600x1200}x24" 3>"$said" \
    2>/dev/null &
  server=$!
  for _ in $(seq 200); do
    display=$(head -n 1 "$said" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.05
  done
  rm -f "$said"
  if [ -z "$display" ]; then
    kill "$server" 2>/dev/null
    echo "Xvfb did not start" >&2
    exit 1
  fi
  # The server's process too, for a script that stops it as a suspended session would.
  DISPLAY=":$display" TALMERO_IN_XVFB=1 TALMERO_XVFB_PID=$server bash "$script" "$@" || code=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null || true
  exit "$code"
}

# The id of the window titled Talmero, waiting up to 20 s for it.
WaitForWindow() {
  local id
  id=$(timeout 20 xdotool search --sync --name '^Talmero$' | head -n 1) || true
  if [ -z "$id" ]; then
    echo "no Talmero window appeared" >&2
    return 1
  fi
  echo "$id"
}

# A fresh copy of the game directory to run in, removed at the end.
MakeRunDirectory() {
  RUN_DIR=$(mktemp -d)
  trap 'rm -rf "$RUN_DIR"' EXIT
  cp -r "$GAME_DIR"/. "$RUN_DIR"
}

# F12 pressed until the game has written the screenshot file named.
ScreenshotByF12() {
  local file=$1
  for _ in $(seq 50); do
    xdotool key F12
    sleep 0.2
    [ -s "$file" ] && break
  done
  sleep 0.3
}

# The window closed as a window manager closes it: the game must end, with exit code 0 (its output
# in talmero.out is shown when not). Returns 1 when it does not.
CloseWindowForExitZero() {
  local window=$1 game=$2 code=0
  "$WINDOW_CLOSE" "$window"
  if ! timeout 10 tail --pid="$game" -f /dev/null; then
    echo "the game did not end"
    kill "$game"
    return 1
  fi
  wait "$game" || code=$?
  if [ "$code" -ne 0 ]; then
    echo "exit code $code after the window was closed"
    cat talmero.out
    return 1
  fi
}
