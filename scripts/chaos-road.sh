#!/bin/sh
# The long unkind road: the loopback world's server runs with --chaos (it
# cuts connections at random points, sends a hostile message every few
# hundred frames and restarts once) while the client plays the main road
# 100 times in a row (--autoplay --rounds 100), headless. It passes when the
# client played every road to the hall's balance of the server's last word,
# and its resident memory after road 100 is within 5 % of that after road 10.
#
#     ./scripts/chaos-road.sh [SEED]
#
# ROUNDS picks another number of roads (at least 11); BUILD_DIR another build
# folder (default: build); the logs stay in the folder it names at the end.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
rounds=${ROUNDS:-100}
seed=${1:-48}
accounts="$root/res/config/test_accounts.json"
case "$rounds" in *[!0-9]*|'') echo "chaos-road: ROUNDS is a number" >&2; exit 2 ;; esac
case "$seed" in *[!0-9]*|'') echo "usage: $0 [SEED]" >&2; exit 2 ;; esac
if [ "$rounds" -lt 11 ]; then echo "chaos-road: ROUNDS must be at least 11" >&2; exit 2; fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja
fi
cmake --build "$build" --target hall_client hall_test_server

account=$(sed -n 's/^ *"account": *"\([^"]*\)".*/\1/p' "$accounts" | head -n 1)
world=$(mktemp -d)
log="$world/server.log"
: >"$log"
"$build/tools/hall_test_server" --port 0 --accounts "$accounts" --chaos "$seed" \
  --settings-out "$world/settings.json" 2>"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
. scripts/loopback-world.sh
wait_for_world chaos-road 's/.*chaos road: seed [0-9]*, on port \([0-9]*\).*/\1/p'
export_world_settings "$world/settings.json"
echo "chaos-road: seed $seed, $rounds roads, loopback world on 127.0.0.1:$port"

# Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB,
# which would read as growth: the quarantine is turned off for the measure.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
export ASAN_OPTIONS
status=0
XDG_CONFIG_HOME="$world/config" XDG_DATA_HOME="$world/data" \
  "$build/app/hall_client" --headless --server "127.0.0.1:$port" --login "$account" \
  --accounts "$accounts" --autoplay --rounds "$rounds" >"$world/client.log" 2>&1 || status=$?
kill "$server" 2>/dev/null || true
wait "$server" 2>/dev/null || true
trap - EXIT

memory() {
  sed -n "s/.*autoplay: road $1 of $rounds done, resident memory \([0-9]*\) kB.*/\1/p" \
    "$world/client.log" | head -n 1
}
tenth=$(memory 10)
last=$(memory "$rounds")
summary=$(sed -n 's/.*chaos road: \([0-9]* frames.*\)/\1/p' "$log" | tail -n 1)
echo "chaos-road: the server: ${summary:-no summary}"
# A message whose bytes do not parse stops its handler with a script error,
# which the error boundary reports before the client goes on; any other
# script error fails the road.
parse_errors=$(grep -c 'KEL ERROR: protoMessage parse failed' "$world/client.log" || true)
other_errors=$(grep 'KEL ERROR' "$world/client.log" | grep -vc 'protoMessage parse failed' || true)
echo "chaos-road: tables lost: $(grep -c 'the table closed before its round ended' "$world/client.log" || true)," \
  "script errors: $other_errors, messages that did not parse: $parse_errors"
echo "chaos-road: resident memory after road 10: ${tenth:-?} kB, after road $rounds: ${last:-?} kB"
echo "chaos-road: logs in $world"
if [ "$status" -ne 0 ] || [ -z "$tenth" ] || [ -z "$last" ]; then
  echo "chaos-road: the client ended with $status before road $rounds:" >&2
  tail -n 30 "$world/client.log" >&2
  exit 1
fi
if [ "$other_errors" -ne 0 ]; then
  echo "chaos-road: the client reported script errors:" >&2
  grep 'KEL ERROR' "$world/client.log" | grep -v 'protoMessage parse failed' >&2
  exit 1
fi
if [ $((last * 100)) -gt $((tenth * 105)) ]; then
  echo "chaos-road: the memory grew by more than 5 %" >&2
  exit 1
fi
echo "chaos-road: passed"
