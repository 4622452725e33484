#!/bin/sh
# A created match is listed and joined: one player creates a match and waits in its popup, the
# other finds it in the lobby's list, joins it, and both meet at the online table with each
# other's names. online_join.sh ZUMBRA ZUMBRA_SERVER SETTINGS
set -eu
zumbra=$1 server=$2 settings=$3
. "$(dirname "$0")/online_devices.sh"

start_server --tick 0.25

{ named_steps Ana; printf 'tap CreateMatchButton\nwait 120 frames\nprint PopupCreateMatch/CancelButton\n'
  printf 'wait 1200 frames\nprint PlayerName\nprint EnemyName\n'; } | steps Ana
device Ana 2
ana=$device_pid
# Bo reaches the lobby as Ana creates her match; the lobby asks for the list every 5 s of game
# time, so its one row is Ana's match after a few of them, also when one device runs late.
{ named_steps Bo; printf 'wait 660 frames\nprint MatchRow/Name\ntap MatchRow\nwait 360 frames\n'
  printf 'print PlayerName\nprint EnemyName\n'; } | steps Bo
device Bo 2
bo=$device_pid

finished "$bo" Bo
finished "$ana" Ana
expect_printed Ana "$(printf 'Cancel\nAna\nBo')"
expect_printed Bo "$(printf 'Ana\nBo\nAna')"
