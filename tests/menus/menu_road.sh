#!/bin/sh
# The app as a process: zumbra --headless starts in the main menu, the single-player button
# opens the table, its back button returns to the menu with the match saved, and the menu then
# offers to resume it; the statistics screen opens from the options. menu_road.sh ZUMBRA
set -eu
zumbra=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/script" <<STEPS
wait 20 frames
tap CancelButton
wait 20 frames
tap SinglePlayerButton
wait 120 frames
tap BackButton
wait 30 frames
tap SinglePlayerButton
wait 30 frames
tap CancelButton
wait 30 frames
tap OptionsButton
wait 30 frames
tap StatisticsButton
wait 30 frames
print Title
print Row0Score
STEPS
SDL_VIDEODRIVER=dummy "$zumbra" --headless --screen 540x960 --seed 5 --profile "$work/profile" \
    --language English --script "$work/script" > "$work/out" 2> "$work/log" || {
    cat "$work/log" "$work/out"
    exit 1
}
expected=$(printf 'Statistics\n0')
actual=$(grep -v '^\[' "$work/out" | grep -x -e 'Statistics' -e '0' || true)
if [ "$actual" != "$expected" ]; then
    echo "unexpected output:"
    cat "$work/out"
    exit 1
fi
grep -q '"singlePlayer"' "$work/profile"/*.json || {
    echo "no saved match in the profile"
    ls -R "$work/profile"
    exit 1
}
