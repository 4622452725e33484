#!/bin/sh
# zumbra as a process: a normal run logs warnings and errors only and --verbose adds the info
# lines; assets that cannot be read stop the run with that message and a non-zero exit; without a
# display the window says so and exits non-zero. app_process.sh ZUMBRA HAS_WINDOW(1|0)
set -eu
zumbra=$1
window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$1"
    cat "$work/log"
    exit 1
}
run() {
    SDL_VIDEODRIVER=dummy "$zumbra" --headless --frames 5 --profile "$work/profile" "$@" \
        > /dev/null 2> "$work/log"
}

run || fail "a normal run failed"
! grep -q '\[info\]' "$work/log" || fail "a normal run logged info lines"
run --verbose || fail "a verbose run failed"
grep -q '\[info\]' "$work/log" || fail "a verbose run logged no info lines"

mkdir "$work/empty"
if run --assets "$work/empty"; then
    fail "a run without readable assets exited 0"
fi
grep -q 'could not be read' "$work/log" || fail "no word that the assets could not be read"

[ "$window" = 1 ] || exit 0
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zumbra" --frames 5 \
    --profile "$work/profile" > /dev/null 2> "$work/log"; then
    fail "a window without a display exited 0"
fi
grep -q 'no display found; --headless runs without one' "$work/log" ||
    fail "no word that no display was found"
