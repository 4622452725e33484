#!/bin/sh
# Two players on two headless zumbra processes find each other through one zumbra-server: both
# choose a display name in the form, search a random opponent and meet at the online table with
# each other's names; then one process is killed and the other ends the match with the
# opponent's-connection text. online_road.sh ZUMBRA ZUMBRA_SERVER SETTINGS
set -eu
zumbra=$1 server=$2 settings=$3
. "$(dirname "$0")/online_devices.sh"

start_server --stream-gone-timeout 4 --keep-alive 1 --tick 0.25

# searcher NAME EXTRA_STEPS: into the lobby, a random search, at the table.
searcher() {
    { named_steps "$1"; printf 'tap RandomOpponentButton\nwait 480 frames\n'
      printf 'print PlayerName\nprint EnemyName\n%s\n' "$2"; } | steps "$1"
    device "$1" 1
}

searcher Ana "wait 900 frames
print ConnectionLostText"
ana=$device_pid
searcher Bo "wait 3000 frames"
bo=$device_pid

# Both at the table (the online table logs the screen's aspect ratio as it wakes): then the
# opponent goes away.
wait_for_log Bo 'Aspect Ratio'
sleep 2
kill -9 "$bo" 2>/dev/null || true
finished "$ana" Ana
expect_printed Ana "$(printf 'Ana\nBo\nYour opponent lost connection to server. Game is over')"
