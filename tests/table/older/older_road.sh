#!/bin/sh
# The older pair as a process: zumbra-older --headless starts in "MainMenu" with the first-start
# dialog; after it is cancelled the single-player button deals a match (seed 5: the player holds
# the 6 of coins and the board the 9 of coins), the player captures them, the back arrow returns to the menu with the match saved, the menu offers to resume it and
# the resumed table holds the saved hand; back in the menu the options open the statistics.
# older_road.sh ZUMBRA_OLDER
set -eu
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/script" <<STEPS
wait 20 frames
tap FirstTimeDialogCancel
wait 10 frames
tap SinglePlayerButton
wait 300 frames
print GameOverviewRoundLabel
print PlayerNameLabel
tap Card_1_6
wait 10 frames
tap Card_1_9
wait 10 frames
tap Stack
wait 120 frames
print PlayerScoreCount1
tap BackArrow
wait 30 frames
tap SinglePlayerButton
wait 60 frames
tap SinglePlayerResume
wait 300 frames
print GameOverviewCardsLeftLabel
tap BackArrow
wait 30 frames
tap OptionMenuButton
wait 30 frames
tap OptionStatistics
wait 60 frames
print StatisticsMenuHeaderText
STEPS
SDL_VIDEODRIVER=dummy "$app" --headless --screen 540x960 --seed 5 --profile "$work/profile" \
    --language English --script "$work/script" > "$work/out" 2> "$work/log" || {
    cat "$work/log" "$work/out"
    exit 1
}
expected=$(printf 'Round 1 / 6\nPlayer\n2\nGame 1\nStatistics')
actual=$(grep -v '^\[' "$work/out" || true)
if [ "$actual" != "$expected" ]; then
    echo "unexpected output:"
    cat "$work/out"
    exit 1
fi
grep -q '"singlePlayer"' "$work/profile"/*.json || {
    echo "no saved match in the profile"
    exit 1
}
