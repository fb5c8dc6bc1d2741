#!/usr/bin/env bash
# The history's append killed (SIGKILL, by strace) at each file call it makes, after a whole
# history, after one whose last line a kill had cut short, and with no history yet: every kill
# leaves the bytes that were there before, followed by nothing or by the whole new line (after a
# line end of its own behind a torn line).
source "$(dirname "$0")/../support/strace_kills.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$HISTORY_PROBE" "$work/probe"
"$work/probe" --line > "$work/line"
line=$(cat "$work/line")
# Two games of an older day, whole; the same with the start of a third that a kill cut short.
sed 's/2027-01-02/2026-12-30/g' "$work/line" > "$work/whole"
sed 's/2027-01-02/2026-12-31/g' "$work/line" >> "$work/whole"
cp "$work/whole" "$work/torn"
printf '%s' "${line:0:33}" >> "$work/torn"

# The file as the case starts it.
Reset() {
  rm -rf "$work/run"
  mkdir "$work/run"
  case $1 in
    whole) cp "$work/whole" "$work/run/TALMERO.HIS" ;;
    torn) cp "$work/torn" "$work/run/TALMERO.HIS" ;;
  esac
}

# What the history may hold after the append, whole or killed: the old bytes, maybe the new line.
Holds() {
  local case=$1 after=$work/run/TALMERO.HIS
  case $case in
    none)
      [ ! -e "$after" ] || [ ! -s "$after" ] || cmp -s "$after" "$work/line" ;;
    whole)
      cmp -s "$after" "$work/whole" || cmp -s "$after" <(cat "$work/whole" "$work/line") ;;
    torn)
      cmp -s "$after" "$work/torn" || cmp -s "$after" <(cat "$work/torn"; echo; cat "$work/line") ;;
  esac
}

ResetCase() { Reset "$case"; }
HistoryHolds() { Holds "$case" || { echo "the history lost or changed what it held"; return 1; }; }

failed=0
for case in whole torn none; do
  Reset "$case"
  (cd "$work/run" && strace -f -qq -o "$work/trace" -e trace=%file,%desc ../probe) || {
    echo "$case: the append without a kill failed"
    failed=1
    continue
  }
  if ! Holds "$case" || [ "$(grep -c 'PLANTED' "$work/run/TALMERO.HIS")" -ne "$( [ "$case" = none ] && echo 1 || echo 3)" ]; then
    echo "$case: the append did not add the line"
    failed=1
    continue
  fi
  # The file calls of the append: each as its name and the number of its call of that name.
  calls=$(FileCallsAfter "$work/trace" TALMERO.append-begins)
  [ "$(wc -w <<<"$calls")" -gt 3 ] || { echo "$case: too few file calls: $calls"; failed=1; }
  KillAtEachCall "$case" ResetCase HistoryHolds "$work/run" "$calls" -- ../probe || failed=1
done
exit "$failed"
