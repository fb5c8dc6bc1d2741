#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and
# runs each for a while from its seed corpus: scripts/fuzz.sh [SECONDS per target, default 15].
# What a run finds is kept in build-fuzz/corpus/<target>; a crash leaves build-fuzz/crash-* to
# replay with build-fuzz/fuzz_<target> FILE.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
dir=$top/build-fuzz
cmake -S "$top" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALMERO_FUZZ=ON -DTALMERO_TESTS=OFF -DTALMERO_SANITIZE=address,undefined >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzzers

# target | largest input (a Hall of Fame file is 21600 bytes) | dictionary
fuzzers=("lexicon|4096|" "hall|22000|" "script|4096|script.dict"
         "command_line|512|command_line.dict" "record|8192|record.dict" "history|8192|")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
for entry in "${fuzzers[@]}"; do
  IFS='|' read -r name max_len dict <<<"$entry"
  corpus=$dir/corpus/$name
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1
        -artifact_prefix="$dir/")
  [ -z "$dict" ] || args+=(-dict="$top/tests/fuzz/$dict")
  log=$dir/fuzz_$name.log
  if ! "$dir/fuzz_$name" "${args[@]}" "$corpus" "$top/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$name failed: its input is in $dir/crash-* (full log: $log)" >&2
    exit 1
  fi
  echo "fuzz_$name: $(grep -m1 '^Done' "$log") clean"
done
