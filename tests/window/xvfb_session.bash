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
