#!/bin/sh
# Runs the client against the loopback world on this machine (the game
# server and the web stand-in of tools/, see hall_test_server) and logs in
# with the first test account of res/config/test_accounts.json: in a window
# when a display is there ($DISPLAY), else headless, saving a PNG of each
# screen the client shows in out/.
#
#     ./scripts/run-client.sh [--autoplay | --autoplay-match]
#
# --autoplay: after the login the client opens the game's rooms, enters the
# gold room, plays one round through the table's own buttons and goes back
# to the hall; it ends with 0 once the round ended and the balance shown is
# the server's. --autoplay-match: the same road through the game's
# full-table match instead, its rounds played to the match's end panel, with
# the prize in the balance the hall shows.
#
# The client gets the loopback world's test settings (web hosts, signing and
# body keys, the web stand-in's certificate) as host settings
# (HALL_SETTING_<KEY>) from res/config/loopback_settings.json, filled in by
# the server. BUILD_DIR picks another build folder (default: build);
# HALL_CLIENT_PREFIX is a command put before the client's (a measuring tool,
# as bench/main_road_memory.sh does).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
accounts="$root/res/config/test_accounts.json"

autoplay=""
for arg in "$@"; do
  case "$arg" in
    --autoplay) autoplay="--autoplay" ;;
    --autoplay-match) autoplay="--autoplay-match" ;;
    *) echo "usage: $0 [--autoplay | --autoplay-match]" >&2; exit 2 ;;
  esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja
fi
cmake --build "$build" --target hall_client hall_test_server

account=$(sed -n 's/^ *"account": *"\([^"]*\)".*/\1/p' "$accounts" | head -n 1)
if [ -z "$account" ]; then
  echo "run-client: no test account in $accounts" >&2
  exit 1
fi

# The server picks free ports and names the game port in its log.
world=$(mktemp -d)
log="$world/server.log"
# The log is there before the server starts writing it: the wait below
# may read it before the background shell has opened it.
: >"$log"
"$build/tools/hall_test_server" --port 0 --accounts "$accounts" \
  --settings-out "$world/settings.json" 2>"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$world"' EXIT
trap 'exit 130' INT TERM
. scripts/loopback-world.sh
wait_for_world run-client 's/.*test server: listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p'

export_world_settings "$world/settings.json"
echo "run-client: loopback world on 127.0.0.1:$port, logging in as $account"

status=0
if [ -n "${DISPLAY:-}" ]; then
  ${HALL_CLIENT_PREFIX:-} "$build/app/hall_client" --server "127.0.0.1:$port" --login "$account" \
    --accounts "$accounts" $autoplay || status=$?
else
  mkdir -p out
  rm -f out/*.png
  ${HALL_CLIENT_PREFIX:-} "$build/app/hall_client" --headless --server "127.0.0.1:$port" --login "$account" \
    --accounts "$accounts" --png-dir out $autoplay || status=$?
  echo "run-client: the screens the client showed are in $root/out/:"
  ls -1 out/*.png 2>/dev/null | sed 's/^/  /'
fi
if [ "$status" -eq 0 ]; then
  if [ "$autoplay" = "--autoplay-match" ]; then
    echo "run-client: logged in, played a match to its end and came back to the hall"
  elif [ -n "$autoplay" ]; then
    echo "run-client: logged in, played a round and came back to the hall"
  else
    echo "run-client: logged in, the hall was reached"
  fi
else
  echo "run-client: the client ended with $status (1: the road was not completed)" >&2
fi
exit "$status"
