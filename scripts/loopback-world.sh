# Sourced by the scripts that start the loopback world's test server
# (run-client.sh, chaos-road.sh), once it runs in the background as $server
# with its log in $log and its settings written to $world/settings.json.

# wait_for_world NAME PATTERN: waits up to 5 s for the server to name its
# game port in the log (PATTERN is a sed expression that prints the port)
# and sets $port; when the server does not start, prints its log as NAME
# and exits.
wait_for_world() {
  port=""
  for _ in $(seq 50); do
    port=$(sed -n "$2" "$log")
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ] || [ ! -f "$world/settings.json" ]; then
    echo "$1: the test server did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
}

# export_world_settings FILE: each "key": "value" line of the settings file
# the test server wrote becomes HALL_SETTING_<KEY> for the client; keys
# starting with "_" are notes.
export_world_settings() {
  settings=$(sed -n 's/^ *"\([^"_][^"]*\)": *"\([^"]*\)",\{0,1\}$/\1 \2/p' "$1")
  while read -r key value; do
    [ -n "$key" ] || continue
    name=HALL_SETTING_$(printf '%s' "$key" | tr 'a-z' 'A-Z' | tr -c 'A-Z0-9' '_')
    export "$name=$value"
  done <<SETTINGS
$settings
SETTINGS
}
