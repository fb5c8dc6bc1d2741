#!/usr/bin/env bash
# The Hall of Fame save killed (SIGKILL, by strace) at each file call it makes, on the normal path
# (a temporary file renamed over the old one) and on the in-place path (a read-only directory with
# a writable TALMERO.HSC and a lock file made beforehand, the save run as nobody), each with the
# table as the run loaded it and as another game changed it since: every kill leaves the table as
# it was when the save began or the new one, that table with the save's change, 21600 bytes.
source "$(dirname "$0")/../support/strace_kills.bash"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$SAVE_PROBE" "$work/probe"
chmod 755 "$work/probe"
# Tables that no save writes: bytes of a fixed pattern (byte by byte whatever the locale); the
# second is what another game saved after the run loaded the first.
Pattern() {
  LC_ALL=C awk -v step="$1" 'BEGIN { for (i = 0; i < 21600; i++) printf "%c", (i * step + 3) % 251 + 1 }'
}
Pattern 7 > "$work/loaded"
Pattern 11 > "$work/other"
chmod 644 "$work/loaded" "$work/other"
[ "$(stat -c %s "$work/loaded")" -eq 21600 ] && [ "$(stat -c %s "$work/other")" -eq 21600 ]

# A fresh run directory holding the loaded table; in place: the directory closed to the saver,
# with the lock file that only an administrator could have made there.
Reset() {
  local path=$1
  chmod -R u+w "$work/run" 2>/dev/null || true
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$work/loaded" "$work/run/TALMERO.HSC"
  if [ "$path" = in-place ]; then
    chmod 666 "$work/run/TALMERO.HSC"
    : > "$work/run/TALMERO.LCK"
    chmod 644 "$work/run/TALMERO.LCK"
    chmod 555 "$work/run"
  fi
}

# strace's options for the path: the in-place save runs as nobody, for whom the directory is closed
# (root writes into any directory; any other user is shut out by the directory's mode alone).
UserOf() {
  if [ "$1" = in-place ] && [ "$(id -u)" -eq 0 ]; then echo "-u nobody"; fi
}

# The new table is the one the save began with, changed in its first score only.
ChangedFirstScoreOnly() {
  local new=$1 began=$2
  ! cmp -s "$new" "$began" && [ "$(cmp -l "$new" "$began" | awk '$1 > 4' | wc -l)" -eq 0 ]
}

ResetPath() { Reset "$path"; }
# After a kill: the table the save began with, or the new one, whole.
TableHolds() {
  if [ "$(stat -c %s "$work/run/TALMERO.HSC")" -ne 21600 ] ||
     ! { cmp -s "$work/run/TALMERO.HSC" "$work/$table" || cmp -s "$work/run/TALMERO.HSC" "$work/new"; }; then
    echo "TALMERO.HSC is neither the table the save began with nor the new one"
    return 1
  fi
}

failed=0
for path in normal in-place; do
  for table in loaded other; do
    case_name="$path, $table table"
    probe_args=()
    [ "$table" = other ] && probe_args=("$work/other")
    Reset "$path"
    # shellcheck disable=SC2046
    (cd "$work/run" && strace -f -qq $(UserOf "$path") -o "$work/trace" -e trace=%file,%desc \
      ../probe "${probe_args[@]}") || {
      echo "$case_name: the save without a kill failed"
      failed=1
      continue
    }
    cp "$work/run/TALMERO.HSC" "$work/new"
    if [ "$(stat -c %s "$work/new")" -ne 21600 ] || ! ChangedFirstScoreOnly "$work/new" "$work/$table"; then
      echo "$case_name: the save did not write the table it began with, changed"
      failed=1
      continue
    fi
    # The file calls of the save: each as its name and the number of its call of that name in the run.
    calls=$(FileCallsAfter "$work/trace" TALMERO.save-begins)
    renames=$(grep -c '^[a-z_0-9]*rename' <<<"${calls//:/ }" || true)
    locks=$(grep -c '^flock' <<<"${calls//:/ }" || true)
    if [ "$path" = normal ] && [ "$renames" -eq 0 ] || [ "$path" = in-place ] && [ "$renames" -ne 0 ] ||
       [ "$locks" -eq 0 ]; then
      echo "$case_name: the save took another path, or no lock:"
      echo "$calls"
      failed=1
      continue
    fi
    # shellcheck disable=SC2046
    KillAtEachCall "$case_name" ResetPath TableHolds "$work/run" "$calls" $(UserOf "$path") -- \
      ../probe "${probe_args[@]}" || failed=1
  done
done
exit "$failed"
