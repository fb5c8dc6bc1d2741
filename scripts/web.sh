#!/usr/bin/env bash
# Builds Talmero for the browser into build-web/site/ and serves it on 127.0.0.1.
#   ./scripts/web.sh                 set up, build, serve on port 8080
#   ./scripts/web.sh --port=N        serve on port N (one in use ends the run at once, exit code 1)
#   ./scripts/web.sh --build-only    set up and build, no server
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
port=8080
serve=1
for arg in "$@"; do
  case $arg in
    --port=*) port=${arg#--port=} ;;
    --build-only) serve=0 ;;
    *) echo "web.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
# The port is looked at before the build, which takes minutes: a taken one would only show then.
if [ "$serve" -eq 1 ]; then
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -gt 65535 ]; then
    echo "web.sh: --port=$port: give a port number from 1 to 65535 (0: any free one)" >&2
    exit 2
  fi
  if [ "$port" -ne 0 ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "web.sh: port $port is in use: give another with --port=N" >&2
    exit 1
  fi
fi
"$top/scripts/setup.sh" --web
jobs=$(nproc)

# The word lists, driver files and fonts are made by the desktop build's tools.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$jobs" --target talmero_lexicons platform_assets talmero_platform >/dev/null

# Debian's emcc runs its JavaScript tools with the system's node; they need Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$top" -B "$top/build-web" -DCMAKE_BUILD_TYPE=Release -DTALMERO_TESTS=OFF \
  -DTALMERO_ASSETS_BUILD="$top/build" >/dev/null
cmake --build "$top/build-web" -j"$jobs"
if [ "$serve" -eq 1 ]; then
  exec python3 "$top/scripts/web_server.py" "$top/build-web/site" --port="$port"
fi
