#!/bin/sh
# Runs the client against the loopback game server on this machine and logs
# in with the first test account of res/config/test_accounts.json: in a
# window when a display is there ($DISPLAY), else headless, saving a PNG of
# each screen the client shows in out/.
#
#     ./scripts/run-client.sh
#
# BUILD_DIR picks another build folder (default: build). Builds when needed.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
accounts="$root/res/config/test_accounts.json"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja
fi
cmake --build "$build" --target hall_client hall_test_server

account=$(sed -n 's/^ *"account": *"\([^"]*\)".*/\1/p' "$accounts" | head -n 1)
if [ -z "$account" ]; then
  echo "run-client: no test account in $accounts" >&2
  exit 1
fi

# The server picks a free port and names it in its first log line.
log=$(mktemp)
"$build/tools/hall_test_server" --port 0 --accounts "$accounts" 2>"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
trap 'exit 130' INT TERM
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run-client: the test server did not start:" >&2
  cat "$log" >&2
  exit 1
fi
echo "run-client: test server on 127.0.0.1:$port, logging in as $account"

status=0
if [ -n "${DISPLAY:-}" ]; then
  "$build/app/hall_client" --server "127.0.0.1:$port" --login "$account" \
    --accounts "$accounts" || status=$?
else
  mkdir -p out
  "$build/app/hall_client" --headless --server "127.0.0.1:$port" --login "$account" \
    --accounts "$accounts" --png-dir out || status=$?
  echo "run-client: the screens the client showed are in $root/out/:"
  ls -1 out/*.png 2>/dev/null | sed 's/^/  /'
fi
if [ "$status" -eq 0 ]; then
  echo "run-client: logged in, the hall was reached"
else
  echo "run-client: the client ended with $status (1: the hall was not reached)" >&2
fi
exit "$status"
