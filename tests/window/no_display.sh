#!/usr/bin/env bash
# Without a display the run ends before it starts: one line naming the display it tried, exit code
# 1, within a second, and nothing written (not the speaker log, not the player's game directory).
source "$(dirname "$0")/xvfb_session.bash"
MakeRunDirectory
cd "$RUN_DIR"

# An X display number with no server behind it.
free=139
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

failed=0
before=$(ls -lA)
# environment | the line expected on standard error
while IFS='|' read -r environment expected; do
  start=$(date +%s%N)
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $environment \
    timeout 5 ./talmero --speaker-log=speaker.log > out.txt 2> err.txt || code=$?
  took=$((($(date +%s%N) - start) / 1000000))
  said=$(cat err.txt)
  if [ "$code" -ne 1 ] || [ "$said" != "$expected" ] || [ -s out.txt ] || [ "$took" -ge 1000 ]; then
    echo "with '$environment': exit code $code after $took ms, said '$said' and '$(cat out.txt)'"
    echo "  expected exit code 1 within a second and only '$expected'"
    failed=1
  fi
  rm -f out.txt err.txt
done <<CASES
|talmero: no display: neither DISPLAY nor WAYLAND_DISPLAY is set
DISPLAY=:$free|talmero: cannot open the X display ":$free"
DISPLAY=:$free WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=$RUN_DIR|talmero: cannot open the X display ":$free" nor the Wayland display "nowhere"
SDL_VIDEODRIVER=nothing|talmero: no display: SDL_VIDEODRIVER=nothing: nothing not available
CASES
if [ "$(ls -lA)" != "$before" ]; then
  echo "the run wrote into its directory:"
  diff <(echo "$before") <(ls -lA)
  failed=1
fi

# Started where there is no game directory, the run makes none for the player either.
mkdir elsewhere home
code=0
(cd elsewhere && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$RUN_DIR/home" \
  timeout 5 ../talmero 2> /dev/null) || code=$?
if [ "$code" -ne 1 ] || [ -n "$(find home elsewhere -mindepth 1)" ]; then
  echo "started elsewhere: exit code $code, and it wrote: $(find home elsewhere -mindepth 1)"
  failed=1
fi
exit "$failed"
