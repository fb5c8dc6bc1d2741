#!/usr/bin/env bash
# Builds Talmero for the browser into build-web/site/ and serves it on 127.0.0.1.
#   ./scripts/web.sh                 set up, build, serve on port 8080
#   ./scripts/web.sh --port=N        serve on port N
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
