#!/bin/sh
# Writes app/hall_client.order: the client's functions that run on the
# headless main road (scripts/run-client.sh --autoplay), the busiest first,
# as counted by valgrind's callgrind on a Release build. A Release link of
# hall_client lays these functions out together at the start of its code
# (app/CMakeLists.txt), so that the few megabytes of code the road runs sit
# on as few pages as possible instead of being spread over the whole program
# (the kernel maps file pages 64 KiB around each first touch). Functions
# added since the list was made are laid out after it: run this again after
# larger changes to keep the list current.
#
#     BUILD_DIR=build/release scripts/make-text-order.sh
set -eu
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build/release}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
if ! command -v valgrind >/dev/null; then
  echo "make-text-order: needs valgrind" >&2
  exit 2
fi
profile=$(mktemp)
trap 'rm -f "$profile"' EXIT
HALL_CLIENT_PREFIX="valgrind -q --tool=callgrind --demangle=no --callgrind-out-file=$profile" \
  ./scripts/run-client.sh --autoplay >/dev/null

# The profile names an object (ob=), a function (fn=) and callees (cob=,
# cfn=) by "(id) name" the first time and by "(id)" after; a cost line
# follows its function, except the one after "calls=", which is the
# callee's inclusive cost. A recursion suffix ('2) is dropped.
awk -v obj=/hall_client '
function nameOf(s, table,    id, rest) {
    if (match(s, /^\([0-9]+\)/)) {
        id = substr(s, 2, RLENGTH - 2)
        rest = substr(s, RLENGTH + 1)
        sub(/^ /, "", rest)
        if (rest != "") table[id] = rest
        return table[id]
    }
    return s
}
/^ob=/    { ob = nameOf(substr($0, 4), objects); next }
/^cob=/   { nameOf(substr($0, 5), objects); next }
/^fn=/    { fn = nameOf(substr($0, 4), functions)
            sub(/\x27[0-9]+$/, "", fn)
            mine = substr(ob, length(ob) - length(obj) + 1) == obj
            if (mine && !(fn in cost)) cost[fn] = 0
            next }
/^cfn=/   { nameOf(substr($0, 5), functions); next }
/^calls=/ { callee = 1; next }
/^[0-9+*-]/ { if (callee) { callee = 0; next }
              if (mine) cost[fn] += $2
              next }
END { for (f in cost) printf "%d %s\n", cost[f], f }
' "$profile" | sort -k1,1nr -k2,2 | awk 'NF == 2 && $2 !~ /^0x/ { print $2 }' > app/hall_client.order
echo "make-text-order: $(wc -l < app/hall_client.order) functions in app/hall_client.order"
