#!/usr/bin/env bash
# Letters typed on a real German keyboard layout reach the game as code page 437: the X server
# here is Xorg with its dummy video driver, which, unlike Xvfb, takes `setxkbmap de`.
set -euo pipefail
xorg=$(command -v Xorg || true)
if [ -z "$xorg" ] || ! ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1; then
  echo "Xorg with the dummy video driver is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
cp -r "$GAME_DIR"/. "$work"
cat > "$work/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 1024 768
  EndSubSection
EndSection
CONF
# The server picks a free display itself and says which, so that tests side by side never meet.
: > "$work/display"
"$xorg" -displayfd 3 -noreset -nolisten tcp -config "$work/xorg.conf" -logfile "$work/xorg.log" \
  3>"$work/display" > "$work/xorg.out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
display=
for _ in $(seq 100); do
  display=$(head -n 1 "$work/display" 2>/dev/null)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "Xorg did not start"; cat "$work/xorg.out"; exit 1; }
display=":$display"
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
timeout 10 setxkbmap de
if ! setxkbmap -query | grep -q '^layout: *de$'; then
  echo "the X server did not take the German layout"; exit 1
fi
# The layout's own keys: AC10 is ö, AE11 is ß; xdotool presses those keys for these letters.
xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep -A2 'key <AC10>' | grep -q odiaeresis

cd "$work"
XDG_RUNTIME_DIR=$work "$INPUT_PROBE" probe.log --mute --scale=1 > probe.out 2>&1 &
probe=$!
window=$(timeout 20 xdotool search --sync --name '^Talmero$' | head -n 1)
xdotool windowfocus "$window"
sleep 0.3
xdotool key --delay 100 odiaeresis adiaeresis udiaeresis ssharp Odiaeresis Adiaeresis Udiaeresis Escape
code=0
wait "$probe" || code=$?
keys=$(grep '^key' probe.log | tr '\n' ' ')
expected="key 94 00 key 84 00 key 81 00 key E1 00 key 99 00 key 8E 00 key 9A 00 key 1B 00 "
if [ "$keys" != "$expected" ] || [ "$code" -ne 0 ]; then
  echo "keys: $keys"; echo "expected: $expected"; echo "exit code $code"; cat probe.out; exit 1
fi
echo "German layout: ö ä ü ß Ö Ä Ü arrived as 94 84 81 E1 99 8E 9A"
