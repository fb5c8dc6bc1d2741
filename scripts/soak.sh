#!/usr/bin/env bash
# The random-play soak on a built game directory, AddressSanitizer's by default: random scripted
# games, each played twice to the same screens, speaker log and Hall of Fame, each recorded, and
# each record verified and replayed.
#   scripts/soak.sh [BUILD_DIR (default build-asan)] [RUNS (default 300)] [SEED (default 1)]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-asan}
runs=${2:-300}
seed=${3:-1}
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  python3 "$top/tests/soak/soak.py" --game "$build/game" --runs "$runs" --seed "$seed" --recorded \
  --work "$build/soak"
