#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, then AddressSanitizer with
# UndefinedBehaviorSanitizer, then the tick thread under ThreadSanitizer. Quiet while all goes
# well: a build's compiler lines and a check's output are shown only when it fails, and of the
# tests only the failed ones, with their output. The last line counts everything that ran,
# "N passed, N failed"; the exit code is 1 when anything failed.
# A further step goes through `check WHAT COMMAND...` (one check) or `run_suite` (a build and its
# tests, each test counted). TALMERO_JOBS=N builds and tests with N jobs (default: every core).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TALMERO_JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0

count() {  # passed, failed
  passed=$((passed + $1))
  failed=$((failed + $2))
}

summary() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# One check: the command's output is shown only when it fails, without a build's progress lines
# (the compiler's lines stay). Returns the command's success.
check() {  # what, command...
  local what=$1
  shift
  if "$@" >"$logs/check" 2>&1; then
    count 1 0
    return 0
  fi
  grep -Ev '^\[ *[0-9]+%\] ' "$logs/check"
  echo "FAILED: $what"
  count 0 1
  return 1
}

build() {  # build directory, target
  check "the build of $2 in $1" cmake --build "$1" -j"$jobs" --target "$2"
}

# A ctest run, each test counted: the lines of the tests that pass are left out.
run_tests() {  # build directory, ctest arguments...
  local dir=$1
  shift
  local passing='^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
  passing+='|^Test project |^Internal ctest changing |^[0-9]+% tests passed, |^Total Test time |^$'
  ctest --test-dir "$dir" --output-on-failure --no-label-summary -j"$jobs" "$@" 2>&1 |
    tee "$logs/ctest" | grep --line-buffered -Ev "$passing"
  local result
  result=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' \
    "$logs/ctest")
  if [ -z "$result" ]; then
    echo "FAILED: ctest in $dir ran no tests"
    count 0 1
    return
  fi
  local fails total
  read -r fails total <<<"$result"
  count $((total - fails)) "$fails"
}

run_suite() {  # build directory, sanitizer, build target, extra ctest arguments
  local dir=$1 sanitize=$2 target=$3 report=OFF
  shift 3
  [ -z "$sanitize" ] && report=ON  # the word lists' report, in the plain build only
  check "configuring $dir" cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALMERO_TESTS=ON -DTALMERO_SANITIZE="$sanitize" -DTALMERO_LEXICON_REPORT="$report" || return
  build "$dir" "$target" || return
  run_tests "$dir" "$@"
}

# Files a run of the game writes where it runs: none may turn up in the source tree.
strays() { (cd "$top" && ls -d TALMERO.HSC TALMERO.HSC-* TALMERO.LCK 2>/dev/null); }
strays_before=$(strays)

echo "== set-up"
check "the set-up (scripts/setup.sh --tests)" "$top/scripts/setup.sh" --tests || { summary; exit; }
export TALMERO_SET_UP=1  # the steps below find everything in place
echo "== plain build"
run_suite "$top/build" "" all
echo "== the page in a real browser"
check "the page in headless Chromium (scripts/web_test.sh)" "$top/scripts/web_test.sh"
echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$top/build-asan" "address,undefined" all -LE window
echo "== Random-play soak on the AddressSanitizer build, then the fuzzers (clang, libFuzzer)"
check "the random-play soak (scripts/soak.sh)" "$top/scripts/soak.sh" "$top/build-asan"
check "the fuzzers (scripts/fuzz.sh)" "$top/scripts/fuzz.sh"
echo "== ThreadSanitizer: the tick thread, and two machines side by side"
TSAN_OPTIONS=halt_on_error=1 run_suite "$top/build-tsan" "thread" test_window -L 'tick|threads'
echo "== ThreadSanitizer: the score server (and on PostgreSQL, under pg_virtualenv)"
run_suite "$top/build-tsan" "thread" test_server -L server
echo "== the Debian package, installed into a scratch root, and the desktop files"
check "the package (scripts/package_check.sh)" "$top/scripts/package_check.sh"
check "no game file left in the source tree" \
  test "$(strays)" = "$strays_before"
summary
