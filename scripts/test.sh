#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, then AddressSanitizer with
# UndefinedBehaviorSanitizer, then the tick thread under ThreadSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" --tests
export TALMERO_SET_UP=1  # the steps below find everything in place
jobs=$(nproc)

run_suite() {  # build directory, sanitizer, build target, extra ctest arguments
  local dir=$1 sanitize=$2 target=$3 report=OFF
  shift 3
  [ -z "$sanitize" ] && report=ON  # the word lists' report, in the plain build only
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMERO_TESTS=ON \
    -DTALMERO_SANITIZE="$sanitize" -DTALMERO_LEXICON_REPORT="$report" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$target"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@"
}

echo "== plain build"
run_suite "$top/build" "" all
echo "== the page in a real browser"
"$top/scripts/web_test.sh"
echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$top/build-asan" "address,undefined" all -LE window
echo "== Random-play soak on the AddressSanitizer build, then the fuzzers (clang, libFuzzer)"
"$top/scripts/soak.sh" "$top/build-asan"
"$top/scripts/fuzz.sh"
echo "== ThreadSanitizer: the tick thread"
TSAN_OPTIONS=halt_on_error=1 run_suite "$top/build-tsan" "thread" test_window -L tick
echo "== the Debian package, installed into a scratch root, and the desktop files"
"$top/scripts/package_check.sh"
