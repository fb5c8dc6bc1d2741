# Shared by the window scripts: runs the script again inside its own Xvfb session, and waits for
# a window. Sourced; the script passes its own path.
set -euo pipefail

# Outside Xvfb: start one (skip when xvfb-run is missing) and run the script in it.
EnterXvfb() {
  local script=$1
  shift
  if [ -z "${TALMERO_IN_XVFB:-}" ]; then
    if [ -z "${XVFB_RUN:-}" ] || [ ! -x "$XVFB_RUN" ]; then
      echo "xvfb-run is not installed: skipped"
      exit 77
    fi
    TALMERO_IN_XVFB=1 exec "$XVFB_RUN" -a -s "-screen 0 ${XVFB_SCREEN:-1600x1200}x24" \
      bash "$script" "$@"
  fi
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

# WINDOW FILE: presses F12 in the window until the screenshot FILE is there (10 s at most).
ShootWindow() {
  for _ in $(seq 50); do
    xdotool key --window "$1" F12
    sleep 0.2
    [ -s "$2" ] && return 0
  done
  return 1
}

# WINDOW GAME: closes the window as a window manager's close button does and waits for the game;
# false, having said why, when it does not end or ends with another exit code than 0.
CloseAndExpectExitZero() {
  local window=$1 game=$2 code=0
  "$WINDOW_CLOSE" "$window"
  timeout 10 tail --pid="$game" -f /dev/null || { echo "the game did not end"; kill "$game"; return 1; }
  wait "$game" || code=$?
  [ "$code" -eq 0 ] || { echo "exit code $code after the window was closed"; return 1; }
}
