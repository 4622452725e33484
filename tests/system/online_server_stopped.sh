#!/bin/sh
# The game server stops mid-match: with no answered probe for 30 s of game time, both tables end
# the match with the own-connection text, and its OK leads back to the menu.
# online_server_stopped.sh ZUMBRA ZUMBRA_SERVER SETTINGS
set -eu
zumbra=$1 server=$2 settings=$3
. "$(dirname "$0")/online_devices.sh"

start_server --tick 0.25

# Paced at four times real time, so the 30 s of game time pass in under 8 s; the name's check
# gets as much real time as at the usual pace.
for name in Ana Bo; do
    { named_steps $name 720; printf 'tap RandomOpponentButton\nwait 480 frames\n'
      printf 'print EnemyName\nwait 2700 frames\nprint ConnectionLostText\n'
      printf 'tap PopupConnectionLost/OKButton\nwait 60 frames\nprint RandomOpponentButton\n'; } |
        steps $name
done
device Ana 4
ana=$device_pid
device Bo 4
bo=$device_pid

wait_for_log Ana 'Aspect Ratio'
wait_for_log Bo 'Aspect Ratio'
# Each table asks for the other's name once it is open; the server stops only after both have it.
wait_for_log Ana '"displayName":"Bo"'
wait_for_log Bo '"displayName":"Ana"'
kill "$server_pid"
finished "$ana" Ana
finished "$bo" Bo
lost='Lost connection to the server. Please check your internet connection or try again later'
expect_printed Ana "$(printf 'Bo\n%s\nRandom Opponent' "$lost")"
expect_printed Bo "$(printf 'Ana\n%s\nRandom Opponent' "$lost")"
