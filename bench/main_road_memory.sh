#!/bin/sh
# Peak memory of the headless main road: the client logs in to the loopback
# world, opens the rooms, plays a round and comes back to the hall
# (scripts/run-client.sh --autoplay), measured by GNU time as the client's
# maximum resident set. The goal: within 48 MiB. Run from a Release build:
#
#     BUILD_DIR=build/release bench/main_road_memory.sh
set -eu
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build/release}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
if [ ! -x /usr/bin/time ]; then
  echo "main_road_memory: needs GNU time (the distribution's package \"time\")" >&2
  exit 2
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
HALL_CLIENT_PREFIX="/usr/bin/time -f %M -o $report" ./scripts/run-client.sh --autoplay >/dev/null
kib=$(tail -n 1 "$report")
echo "main road peak memory: $((kib / 1024)) MiB ($kib KiB)"
