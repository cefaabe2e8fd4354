#!/bin/sh
# CPU of the idle hall: the client logs in to a loopback world of its own
# and sits in the hall; once the hall is up and has settled, its CPU time
# (user + system, from /proc) is read over IDLE_SECONDS of wall time. Each
# run prints its share of one core, and the threads that used a visible
# part of it by id and name, so a spinning thread shows. Runs are headless
# and in a window (on an Xvfb display of their own). The goal: under 1 % of
# a core in every run; the script ends with 1 when a run is over it or did
# not reach the hall. Run from a Release build:
#
#     BUILD_DIR=build/release bench/idle_cpu.sh [HEADLESS_RUNS [WINDOWED_RUNS]]
#
# Defaults: 7 headless and 3 windowed runs, IDLE_SECONDS=25, IDLE_SETTLE=3
# (seconds in the hall before the count starts), IDLE_PARALLEL=1 (runs at
# once; more puts the machine under the load a bad run may need).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
export BUILD_DIR="${BUILD_DIR:-build/release}"
headless_runs=${1:-7}
windowed_runs=${2:-3}
seconds=${IDLE_SECONDS:-25}
settle=${IDLE_SETTLE:-3}
parallel=${IDLE_PARALLEL:-1}
accounts="$root/res/config/test_accounts.json"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD_DIR" --target hall_client hall_test_server >/dev/null
if [ "$windowed_runs" -gt 0 ] && ! command -v Xvfb >/dev/null; then
  echo "idle_cpu: windowed runs need Xvfb (the distribution's package \"xvfb\")" >&2
  exit 2
fi
account=$(sed -n 's/^ *"account": *"\([^"]*\)".*/\1/p' "$accounts" | head -n 1)
client="$root/$BUILD_DIR/app/hall_client"
server_bin="$root/$BUILD_DIR/tools/hall_test_server"
ticks_per_second=$(getconf CLK_TCK)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
trap 'exit 130' INT TERM

# ticks FILE: user + system clock ticks of a /proc stat file (the fields
# after the parenthesised name; the name may hold spaces).
ticks() {
  sed 's/.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'
}

# threads PID: "tid ticks name" of each of the process's threads.
threads() {
  for task in /proc/"$1"/task/*; do
    t=$(ticks "$task/stat")
    [ -n "$t" ] && echo "${task##*/} $t $(tr ' ' _ <"$task/comm" 2>/dev/null)"
  done
}

# one_run MODE N: one idle run in a folder of its own; writes
# "<percent> <line to print>" to $results/N, or "fail <why>".
one_run() {
  mode=$1
  n=$2
  world="$results/world-$n"
  mkdir -p "$world/home"
  log="$world/server.log"
  : >"$log"
  "$server_bin" --port 0 --accounts "$accounts" --settings-out "$world/settings.json" \
    2>"$log" &
  server=$!
  xvfb=""
  pid=""
  trap 'for p in $pid $xvfb $server; do kill "$p" 2>/dev/null || true; done' EXIT
  # shellcheck source=scripts/loopback-world.sh
  . "$root/scripts/loopback-world.sh"
  # Sets $port, the game server's.
  port=""
  wait_for_world "idle_cpu run $n" 's/.*test server: listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p'
  export_world_settings "$world/settings.json"
  # A fresh install each run: its own settings, stored values and key.
  export HOME="$world/home" XDG_CONFIG_HOME="$world/home/.config" \
    XDG_DATA_HOME="$world/home/.local/share"
  flags="--frames 1000000 --server 127.0.0.1:$port --login $account --accounts $accounts"
  if [ "$mode" = windowed ]; then
    Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp 5>"$world/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$world/display" ] && break; sleep 0.1; done
    # shellcheck disable=SC2086
    DISPLAY=":$(cat "$world/display")" "$client" $flags >"$world/client.log" 2>&1 &
  else
    # shellcheck disable=SC2086
    "$client" --headless $flags >"$world/client.log" 2>&1 &
  fi
  pid=$!
  for _ in $(seq 600); do
    grep -q "login reached the hall" "$world/client.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "login reached the hall" "$world/client.log"; then
    echo "fail $mode run $n did not reach the hall: $(tail -n 1 "$world/client.log")" >"$results/$n"
    return 0
  fi
  sleep "$settle"
  start=$(date +%s.%N)
  before=$(ticks "/proc/$pid/stat")
  threads "$pid" >"$world/threads.before"
  sleep "$seconds"
  end=$(date +%s.%N)
  after=$(ticks "/proc/$pid/stat")
  threads "$pid" >"$world/threads.after"
  if [ -z "$before" ] || [ -z "$after" ]; then
    echo "fail $mode run $n: the client ended early: $(tail -n 1 "$world/client.log")" \
      >"$results/$n"
    return 0
  fi
  # Threads over a tenth of a percent, by id and name (one born in the
  # count counts whole).
  busy=$(awk -v wall="$(echo "$start $end" | awk '{ print $2 - $1 }')" -v hz="$ticks_per_second" '
    NR == FNR { seen[$1] = $2; next }
    { used = ($2 - ($1 in seen ? seen[$1] : 0)) / hz / wall * 100
      if (used >= 0.1) printf " %s/%s %.1f%%", $3, $1, used }' \
    "$world/threads.before" "$world/threads.after")
  echo "$start $end $before $after" | awk -v hz="$ticks_per_second" -v mode="$mode" -v n="$n" \
    -v busy="$busy" '{ used = ($4 - $3) / hz / ($2 - $1) * 100
      printf "%.2f %-8s run %2d: %5.2f %% of a core over %.0f s%s\n",
             used, mode, n, used, $2 - $1, busy }' >"$results/$n"
}

# The runs in batches of $parallel, headless first.
n=0
batch=""
running=0
for mode in headless windowed; do
  count=$headless_runs
  [ "$mode" = windowed ] && count=$windowed_runs
  for _ in $(seq "$count"); do
    n=$((n + 1))
    (one_run "$mode" "$n") &
    batch="$batch $!"
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
      for p in $batch; do wait "$p" || true; done
      batch=""
      running=0
    fi
  done
done
for p in $batch; do wait "$p" || true; done

status=0
for i in $(seq "$n"); do
  line=$(cat "$results/$i" 2>/dev/null || echo "fail run $i left no result")
  case "$line" in
    fail*) echo "${line#fail }" >&2; status=1 ;;
    *)
      echo "${line#* }"
      if awk -v used="${line%% *}" 'BEGIN { exit !(used >= 1) }'; then status=1; fi
      ;;
  esac
done
[ "$status" -eq 0 ] && echo "idle_cpu: every run under 1 % of a core" ||
  echo "idle_cpu: a run used 1 % of a core or more, or did not reach the hall" >&2
exit "$status"
