#!/usr/bin/env bash
# The browser tests: the page built once, then whole games in headless Chromium against the
# desktop program's screens. Needs the plain build in build/ (its game directory and program).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/web.sh" --build-only >/dev/null
python3 "$top/tests/web/play_test.py" --site "$top/build-web/site" --game "$top/build/game" \
  --port="${TALMERO_WEB_TEST_PORT:-0}" --shots "$top/build-web/test-failure"
