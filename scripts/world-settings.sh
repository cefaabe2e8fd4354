# Sourced by the scripts that start the loopback world (run-client.sh,
# chaos-road.sh): each "key": "value" line of the settings file the test
# server wrote becomes HALL_SETTING_<KEY> for the client; keys starting with
# "_" are notes.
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
