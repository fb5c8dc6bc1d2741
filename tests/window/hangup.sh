#!/usr/bin/env bash
# The game in its window under Xvfb, ended from outside: SIGHUP and SIGTERM end the run through
# the program's own way out (an exit with code 129 or 143, not the signal's default death) and the
# window goes; so does closing the terminal that the game was started from.
source "$(dirname "$0")/xvfb_session.bash"
EnterXvfb "$0" "$@"
MakeRunDirectory
cd "$RUN_DIR"
failed=0

# Runs the game as a shell runs its job: SIGHUP and SIGTERM passed on to it, and how it ended
# ("exit N" or "signal N") written to ended.txt.
cat > job.pl <<'PERL'
my $game = fork;
if ($game == 0) { exec @ARGV; exit 127; }
$SIG{HUP} = sub { kill 'HUP', $game };
$SIG{TERM} = sub { kill 'TERM', $game };
while (waitpid($game, 0) != $game) {}
open(my $out, '>', 'ended.txt');
print $out (($? & 127) ? "signal " . ($? & 127) : "exit " . ($? >> 8)), "\n";
PERL

# Waits up to 5 s for how the game ended, then for its window to go.
CheckEnd() {
  local what=$1 expected=$2
  for _ in $(seq 50); do
    [ -s ended.txt ] && break
    sleep 0.1
  done
  if [ "$(cat ended.txt 2>/dev/null)" != "$expected" ]; then
    echo "$what: the game ended with '$(cat ended.txt 2>/dev/null)', not '$expected'"
    cat talmero.out 2>/dev/null
    failed=1
  fi
  for _ in $(seq 50); do
    xdotool search --name '^Talmero$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "$what: the window is still there"
  failed=1
}

for case in HUP:129 TERM:143; do
  signal=${case%%:*}
  rm -f ended.txt
  perl job.pl ./talmero --mute > talmero.out 2>&1 &
  job=$!
  WaitForWindow > /dev/null || { cat talmero.out; exit 1; }
  kill -s "$signal" "$job"
  CheckEnd "SIG$signal" "exit ${case##*:}"
  kill -9 "$job" 2>/dev/null || true
  wait "$job" 2>/dev/null || true
done

# The terminal: a pseudo-terminal that `script` holds. When it goes, the kernel hangs up the job's
# session leader, which passes SIGHUP on.
rm -f ended.txt
setsid script -qfc "perl job.pl ./talmero --mute" /dev/null > talmero.out 2>&1 &
terminal=$!
WaitForWindow > /dev/null || { cat talmero.out; exit 1; }
kill -9 "$terminal"
wait "$terminal" 2>/dev/null || true
CheckEnd "closed terminal" "exit 129"
exit "$failed"
