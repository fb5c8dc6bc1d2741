# Shared by the crash tests: a program killed (SIGKILL, by strace) at each file call it makes after
# a mark in its trace. Sourced; skips the test (exit 77) where strace cannot trace.
set -euo pipefail
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "strace is not installed or may not trace here: skipped"
  exit 77
fi
# A sanitizer build's leak check cannot run under ptrace; the kills are what is tested here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# TRACE MARK: the file calls of a trace written with -e trace=%file,%desc after the call that
# names MARK, each as its name and the number of its call of that name in the run (write:3).
FileCallsAfter() {
  awk -v mark="$2" '
    { name = $2; sub(/\(.*/, "", name) }
    name !~ /^[a-z_0-9]+$/ { next }
    { count[name]++ }
    after { print name ":" count[name] }
    index($0, mark) { after = 1 }' "$1"
}

# DIR CALL STRACE_OPTIONS... -- PROGRAM ARGS...: runs the program in DIR under strace, killed at
# the call (name:number); prints its exit code, 137 when the kill came.
KilledAt() {
  local directory=$1 call=$2
  shift 2
  local options=()
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  { cd "$directory" && strace -f -qq "${options[@]}" -o /dev/null \
      -e inject="${call%%:*}":signal=SIGKILL:when="${call##*:}" "$@"; echo $?; } 2>/dev/null
}

# NAME RESET HOLDS DIR CALLS STRACE_OPTIONS... -- PROGRAM ARGS...: for each call of CALLS, the
# command RESET makes the case's files afresh, the program is killed at that call, and the command
# HOLDS must find the files as a kill may leave them (else it says what it found). Says each fault
# and the kills made; false on a fault or when there was no call to kill at.
KillAtEachCall() {
  local name=$1 reset=$2 holds=$3 directory=$4 calls=$5
  shift 5
  local faults=0 kills=0 code found
  for call in $calls; do
    $reset
    code=$(KilledAt "$directory" "$call" "$@")
    if [ "$code" -ne 137 ]; then
      echo "$name, killed at $call: not killed (exit code $code)"
      faults=1
    elif ! found=$($holds); then
      echo "$name, killed at $call: $found"
      faults=1
    fi
    kills=$((kills + 1))
  done
  echo "$name: $kills kills, one at each file call: $(echo $calls)"
  [ "$kills" -gt 0 ] && [ "$faults" -eq 0 ]
}
