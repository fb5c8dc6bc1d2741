#!/usr/bin/env bash
# Keys typed on a German layout and mouse motion, through the real window under Xvfb: ä, ö, ü, ß
# arrive as code page 437 0x84, 0x94, 0x81, 0xE1, Alt+D and Ctrl+Z as the PC gives them, and the
# motion counts are screen pixels at scale 1 and 2. Where the X server keeps its US keymap, xdotool
# types the accented letters through keys it maps for them, and they still come as typed text.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"
setxkbmap de || true
setxkbmap -query | grep -q '^layout: *de$' || echo "note: the X server kept its US keymap"

failed=0
for scale in 1 2; do
  "$INPUT_PROBE" probe.log --mute --scale=$scale > probe.out 2>&1 &
  probe=$!
  window=$(WaitForWindow) || { cat probe.out; exit 1; }
  # The pointer to window pixel 200, 100, then 40, 20 further: the game's pointer, which starts
  # at 0, 0, must end at 240 / scale, 120 / scale.
  xdotool mousemove --window "$window" 200 100
  sleep 0.6  # a loaded machine may take its time to pass the motion on
  xdotool mousemove_relative 40 20
  sleep 0.6  # a loaded machine may take its time to pass the motion on
  xdotool key --delay 100 adiaeresis odiaeresis udiaeresis ssharp Up alt+d ctrl+z Escape
  code=0
  wait "$probe" || code=$?
  expected="key 84 00
key 94 00
key 81 00
key E1 00
key 00 48
key 00 20
key 1A 00
key 1B 00"
  keys=$(grep '^key' probe.log || true)
  motion=$(grep '^motion' probe.log | tail -n 1 || true)
  if [ "$keys" != "$expected" ]; then
    echo "scale $scale: keys"; echo "$keys"; echo "expected"; echo "$expected"; failed=1
  fi
  if [ "$motion" != "motion $((240 / scale)) $((120 / scale))" ]; then
    echo "scale $scale: last motion '$motion', expected $((240 / scale)) $((120 / scale))"; failed=1
  fi
  if [ "$code" -ne 0 ]; then
    echo "scale $scale: exit code $code"; cat probe.out; failed=1
  fi
done
exit "$failed"
