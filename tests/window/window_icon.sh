#!/usr/bin/env bash
# The game's window under Xvfb carries the game's icon, the board's letter tile at 64 x 64 pixels:
# a yellow tile with a black frame.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"

./talmero --mute > talmero.out 2>&1 &
game=$!
window=$(WaitForWindow) || { cat talmero.out; exit 1; }
failed=0
# The property is width, height, then one ARGB number a pixel, row by row.
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n')
size=$(echo "$icon" | sed -n '1p;2p' | tr '\n' ' ')
[ "$size" = "64 64 " ] || { echo "window icon size: '$size'"; failed=1; }
pixel() { echo "$icon" | sed -n "$((3 + $2 * 64 + $1))p"; }
[ "$(pixel 0 0)" = "$((0xFF000000))" ] || { echo "icon frame: $(pixel 0 0)"; failed=1; }
[ "$(pixel 5 5)" = "$((0xFFFFFF55))" ] || { echo "icon tile: $(pixel 5 5)"; failed=1; }

"$WINDOW_CLOSE" "$window"
timeout 10 tail --pid="$game" -f /dev/null || { echo "the game did not end"; kill "$game"; failed=1; }
wait "$game" || true
exit "$failed"
