#!/bin/sh
# Runs the connection tests under ThreadSanitizer: the desktop host's login,
# reconnect, bad-input and TLS tests, and with --with-client also the loopback
# world's table tests, the TLS road and the rejoin road with the real client
# built sanitized too. They are built in a build dir of their own (not the
# CI shape: no other sanitizer), run RUNS times each (shuffled), and any race
# report fails the script. Not part of CI; a full run takes a few minutes
# once built.
#
#   scripts/tsan-reconnect.sh [--runs N] [--with-client] [--build-dir DIR]
#
# The build dir takes a few GB; remove it when done (rm -rf build-tsan).
set -eu
cd "$(dirname "$0")/.."

runs=3
client=0
dir=build-tsan
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --with-client) client=1; shift ;;
    --build-dir) dir="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--with-client] [--build-dir DIR]" >&2; exit 2 ;;
  esac
done

# clang when there is one (its runtime ships with it), else the system's gcc.
if command -v clang++ >/dev/null 2>&1; then
  compilers="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
else
  compilers=""
fi
# shellcheck disable=SC2086
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALL_BENCH=OFF \
  -DHALL_LINK_JOBS=2 $compilers \
  "-DCMAKE_C_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
  "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
targets=host_tests
[ "$client" -eq 1 ] && targets="host_tests e2e_tests hall_client"
# shellcheck disable=SC2086
cmake --build "$dir" -j4 --target $targets

reports="$(mktemp -d)"
trap 'rm -rf "$reports"' EXIT
# Each process (the test program, and the client it starts) writes its
# reports to a file of its own there.
export TSAN_OPTIONS="halt_on_error=0 history_size=4 log_path=$reports/race"

host_cases='Desktop*:*ReconnectDelay*:*DesktopTlsRefused*:TestServer*'
e2e_cases='LoopbackTable.*:LoopbackTlsRoad.*:*RejoinRoad*'
failed=0
"$dir/tests/host/host_tests" --gtest_filter="$host_cases" --gtest_repeat="$runs" \
  --gtest_shuffle --gtest_brief=1 || failed=1
if [ "$client" -eq 1 ]; then
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$dir/tests/e2e/e2e_tests" --gtest_filter="$e2e_cases" --gtest_brief=1 || failed=1
    i=$((i + 1))
  done
fi

found=$(cat "$reports"/race.* 2>/dev/null | grep -c "WARNING: ThreadSanitizer" || true)
if [ "$found" -gt 0 ]; then
  cat "$reports"/race.*
  echo "tsan-reconnect: $found race reports" >&2
  exit 1
fi
[ "$failed" -eq 0 ] || { echo "tsan-reconnect: a test failed" >&2; exit 1; }
echo "tsan-reconnect: no race in $runs runs"
