#!/usr/bin/env bash
# The score server under load on 127.0.0.1, the server and the load pinned together to two cores
# (taskset -c 0,1): verified daily games sent from 8 connections while 2 more read rankings, with
# SQLite; then a stream of games cut by kill -9 of the server, and after a restart the check that
# every game whose answer said accepted is ranked.
# Usage: bench/server_load.sh [BUILD_DIR] [SECONDS] [CORES]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-10}
cores=${3:-0,1}
server=$build/game/talmero-server
load=$build/server_load
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/lexicons"
cp "$build/game/TALENG.LEX" "$work/lexicons/"

StartServer() {  # database; sets pid and port
  taskset -c "$cores" "$server" --port=0 --database="$1" --lexicons="$work/lexicons" --site= \
    --clock=2027-03-14T12:00:00 --address-rate=0 --key-rate=0 >"$work/out" 2>>"$work/log" &
  pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not start:" >&2
  cat "$work/log" >&2
  return 1
}

echo "== $seconds s of games (at most 100000) and ranking reads, on cores $cores, SQLite"
StartServer "$work/load.sqlite"
status=0
taskset -c "$cores" "$load" --port="$port" --seconds="$seconds" --games=100000 \
  --lexicon="$build/game/TALENG.LEX" || status=1
kill "$pid"
wait "$pid" || true
pid=""

echo "== kill -9 in the middle of a stream of games, then a restart"
StartServer "$work/crash.sqlite"
taskset -c "$cores" "$load" --port="$port" --stream="$work/accepted" --games=100000 \
  --lexicon="$build/game/TALENG.LEX" &
streamer=$!
sleep 2
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
wait "$streamer"
StartServer "$work/crash.sqlite"
"$load" --port="$port" --check="$work/accepted" || status=1
requests=$(grep -c ' 127.0.0.1 ' "$work/log" || true)
echo "(the server logged $requests requests, one line each)"
exit $status
