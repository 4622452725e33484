#!/bin/sh
# Two players on two headless zumbra processes find each other through one zumbra-server: both
# choose a display name in the form, search a random opponent and meet at the online table with
# each other's names; then one process is killed and the other ends the match with the
# opponent's-connection text. online_road.sh ZUMBRA ZUMBRA_SERVER SETTINGS
set -eu
zumbra=$1 server=$2 settings=$3
work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "work: $work"
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --data "$work/server.db" --stream-gone-timeout 4 --keep-alive 1 --tick 0.25 \
    > "$work/server.out" 2> "$work/server.log" &
server_pid=$!
pids="$server_pid"
for _ in $(seq 50); do
    grep -q 'listening on' "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)
[ -n "$port" ] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
sed "s#127.0.0.1:8080#127.0.0.1:$port#g" "$settings" > "$work/settings.json"

# device NAME EXTRA_STEPS: the road from the first start to the online table.
device() {
    cat > "$work/$1.script" <<STEPS
wait 30 frames
tap CancelButton
wait 150 frames
tap MultiplayerButton
wait 90 frames
tap PlayerNameField
type $1
wait 180 frames
tap CreateButton
wait 90 frames
tap RandomOpponentButton
wait 480 frames
print PlayerName
print EnemyName
$2
STEPS
    exec env SDL_VIDEODRIVER=dummy "$zumbra" --headless --verbose --speed 1 --screen 540x960 \
        --profile "$work/$1.profile" --settings "$work/settings.json" --language English \
        --script "$work/$1.script" > "$work/$1.out" 2> "$work/$1.log"
}

device Ana "wait 900 frames
print ConnectionLostText" &
ana=$!
pids="$pids $ana"
device Bo "wait 3000 frames" &
bo=$!
pids="$pids $bo"

# Both at the table (the online table logs the screen's aspect ratio as it wakes): then the
# opponent goes away.
for _ in $(seq 300); do
    grep -q 'Aspect Ratio' "$work/Bo.log" 2>/dev/null && break
    sleep 0.1
done
sleep 2
kill -9 "$bo" 2>/dev/null || true
wait "$ana" || {
    echo "Ana's run failed"
    cat "$work/Ana.out" "$work/Bo.out"
    grep -v '\] \[info\]' "$work/Ana.log" | tail -20
    grep -e 'Connection' -e 'timeout' -e 'Timeout' "$work/Ana.log" | tail
    exit 1
}

lines=$(grep -v '^\[' "$work/Ana.out" || true)
expected=$(printf 'Ana\nBo\nYour opponent lost connection to server. Game is over')
if [ "$lines" != "$expected" ]; then
    echo "Ana saw:"; cat "$work/Ana.out"
    echo "Bo saw:"; cat "$work/Bo.out"
    tail -40 "$work/Ana.log"
    exit 1
fi
