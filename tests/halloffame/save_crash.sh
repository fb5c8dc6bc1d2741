#!/usr/bin/env bash
# The Hall of Fame save killed (SIGKILL, by strace) at each file call it makes, on the normal path
# (a temporary file renamed over the old one) and on the in-place path (a read-only directory with
# a writable TALMERO.HSC, the save run as nobody): every kill leaves the old file or the new one,
# exactly 21600 bytes.
set -euo pipefail
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "strace is not installed or may not trace here: skipped"
  exit 77
fi
# A sanitizer build's leak check cannot run under ptrace; the kills are what is tested here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$SAVE_PROBE" "$work/probe"
chmod 755 "$work/probe"
# An old table that no save writes: bytes of a fixed pattern (byte by byte whatever the locale).
LC_ALL=C awk 'BEGIN { for (i = 0; i < 21600; i++) printf "%c", (i * 7 + 3) % 251 + 1 }' > "$work/old"
[ "$(stat -c %s "$work/old")" -eq 21600 ]

# A fresh run directory holding the old table; in place: the directory closed to the saver.
Reset() {
  local path=$1
  chmod -R u+w "$work/run" 2>/dev/null || true
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$work/old" "$work/run/TALMERO.HSC"
  if [ "$path" = in-place ]; then
    chmod 666 "$work/run/TALMERO.HSC"
    chmod 555 "$work/run"
  fi
}

# strace's options for the path: the in-place save runs as nobody, for whom the directory is closed
# (root writes into any directory; any other user is shut out by the directory's mode alone).
UserOf() {
  if [ "$1" = in-place ] && [ "$(id -u)" -eq 0 ]; then echo "-u nobody"; fi
}

failed=0
for path in normal in-place; do
  Reset "$path"
  # shellcheck disable=SC2046
  (cd "$work/run" && strace -f -qq $(UserOf "$path") -o "$work/trace" -e trace=%file,%desc ../probe) || {
    echo "$path: the save without a kill failed"
    failed=1
    continue
  }
  cp "$work/run/TALMERO.HSC" "$work/new"
  if cmp -s "$work/new" "$work/old" || [ "$(stat -c %s "$work/new")" -ne 21600 ]; then
    echo "$path: the save did not write the new table"
    failed=1
    continue
  fi
  # The file calls of the save: each as its name and the number of its call of that name in the run.
  calls=$(awk '
    { name = $2; sub(/\(.*/, "", name) }
    name !~ /^[a-z_0-9]+$/ { next }
    { count[name]++ }
    saving { print name ":" count[name] }
    /TALMERO\.save-begins/ { saving = 1 }' "$work/trace")
  renames=$(grep -c '^[a-z_0-9]*rename' <<<"${calls//:/ }" || true)
  if [ "$path" = normal ] && [ "$renames" -eq 0 ] || [ "$path" = in-place ] && [ "$renames" -ne 0 ]; then
    echo "$path: the save took the other path:"
    echo "$calls"
    failed=1
    continue
  fi
  kills=0
  for call in $calls; do
    Reset "$path"
    # shellcheck disable=SC2046
    code=$( { cd "$work/run" && strace -f -qq $(UserOf "$path") -o /dev/null \
              -e inject="${call%%:*}":signal=SIGKILL:when="${call##*:}" ../probe; echo $?; } 2>/dev/null)
    if [ "$code" -ne 137 ]; then
      echo "$path, killed at $call: not killed (exit code $code)"
      failed=1
    elif [ "$(stat -c %s "$work/run/TALMERO.HSC")" -ne 21600 ] ||
         ! { cmp -s "$work/run/TALMERO.HSC" "$work/old" || cmp -s "$work/run/TALMERO.HSC" "$work/new"; }; then
      echo "$path, killed at $call: TALMERO.HSC is neither the old table nor the new one"
      failed=1
    fi
    kills=$((kills + 1))
  done
  echo "$path: $kills kills, one at each file call of the save: $(echo $calls)"
  [ "$kills" -gt 0 ] || failed=1
done
exit "$failed"
