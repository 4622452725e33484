# Shared by the online process tests (sourced): one zumbra-server on a free loopback port with
# its data in a temporary folder, and headless zumbra devices that run a script of steps each.
# Before sourcing: zumbra, server and settings are set. KEEP=1 keeps the folder and names it.
work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "work: $work"
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# start_server [OPTIONS...]: sets server_pid and writes $work/settings.json for its port.
start_server() {
    "$server" --port 0 --data "$work/server.db" "$@" > "$work/server.out" 2> "$work/server.log" &
    server_pid=$!
    pids="$pids $server_pid"
    for _ in $(seq 100); do
        grep -q 'listening on' "$work/server.out" 2>/dev/null && break
        sleep 0.1
    done
    port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)
    [ -n "$port" ] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
    sed "s#127.0.0.1:8080#127.0.0.1:$port#g" "$settings" > "$work/settings.json"
}

# named_steps NAME [FRAMES]: the road from the first start through the display-name form into the
# lobby; FRAMES (180) pass between typing the name and creating it, for its check on the server.
named_steps() {
    cat <<STEPS
wait 30 frames
tap CancelButton
wait 150 frames
tap MultiplayerButton
wait 90 frames
tap PlayerNameField
type $1
wait ${2:-180} frames
tap CreateButton
wait 90 frames
STEPS
}

# steps NAME < STEPS: writes the device's script.
steps() {
    cat > "$work/$1.script"
}

# device NAME SPEED [ZUMBRA OPTIONS...]: runs zumbra on the device's script in the background
# (its id is device_pid and joins pids); its printed lines go to $work/NAME.out, its log to
# $work/NAME.log.
device() {
    name=$1 speed=$2
    shift 2
    env SDL_VIDEODRIVER=dummy "$zumbra" --headless --verbose --speed "$speed" --screen 540x960 \
        --profile "$work/$name.profile" --settings "$work/settings.json" --language English \
        --script "$work/$name.script" "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.log" &
    device_pid=$!
    pids="$pids $device_pid"
}

# wait_for_log NAME TEXT [TENTHS]: until the device's log holds TEXT, at most TENTHS/10 s.
wait_for_log() {
    for _ in $(seq "${3:-300}"); do
        grep -q "$2" "$work/$1.log" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "$1 never logged \"$2\""
    return 1
}

# printed NAME: the lines the device's script printed (log lines left out).
printed() {
    grep -v '^\[' "$work/$1.out" || true
}

# expect_printed NAME EXPECTED: fails the test, showing what both saw, when they differ.
expect_printed() {
    if [ "$(printed "$1")" != "$2" ]; then
        echo "$1 printed:"; printed "$1"
        echo "expected:"; echo "$2"
        for log in "$work"/*.log; do echo "--- $log"; tail -25 "$log"; done
        exit 1
    fi
}

# finished PID NAME: waits for the device; fails the test with its log when its script failed.
finished() {
    if ! wait "$1"; then
        echo "$2's run failed"
        cat "$work/$2.out"
        tail -30 "$work/$2.log"
        exit 1
    fi
}
