#!/bin/sh
# Offscreen pictures of the older pair for a person to look at: "MainMenu" with the first-start
# dialog, the options, the review dialog and the new-or-resume dialog, and the older table with
# its announcement banner and mid-match, in one language at one screen size and platform kind.
# older_screenshots.sh ZUMBRA_OLDER OUT_DIR LANGUAGE WxH PLATFORM
set -eu
app=$1
out=$2
language=$3
screen=$4
platform=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
stem="$out/$language-$screen-$platform"
run() {
    SDL_VIDEODRIVER=dummy "$app" --headless --screen "$screen" --platform "$platform" --seed 5 \
        --profile "$work/profile" --language "$language" --script "$work/script" \
        > "$work/out" 2> "$work/log" || { cat "$work/log" "$work/out"; exit 1; }
}
cat > "$work/script" <<STEPS
wait 20 frames
screenshot $stem-first-start.png
tap FirstTimeDialogCancel
wait 10 frames
tap OptionMenuButton
wait 30 frames
screenshot $stem-options.png
STEPS
run
# A later run: the bottom banner can cover the options' lower buttons on a wide screen.
cat > "$work/script" <<STEPS
wait 20 frames
tap SinglePlayerButton
wait 20 frames
screenshot $stem-table-announcement.png
wait 400 frames
screenshot $stem-table.png
tap BackArrow
wait 20 frames
tap SinglePlayerButton
wait 60 frames
screenshot $stem-new-or-resume.png
STEPS
run
printf '{"notFirstRun":1,"showDialog":2,"sound":1}' > "$work/profile/preferences.json"
cat > "$work/script" <<STEPS
wait 20 frames
screenshot $stem-review.png
STEPS
run
# The finish form, won and lost, from finished saves resumed through the new-or-resume dialog.
for result in won:12:9 lost:8:11; do
    name=${result%%:*}
    points=${result#*:}
    mine=${points%%:*}
    theirs=${points#*:}
    save="{\"turn\":true,\"finished\":true,\"playerScores\":{\"totalScore\":$mine,\"zumbraScore\":0,\"coinSevenScore\":0,\"sevenScore\":0,\"coinScore\":0,\"cardsScore\":22},\"enemyScores\":{\"totalScore\":$theirs,\"zumbraScore\":0,\"coinSevenScore\":0,\"sevenScore\":0,\"coinScore\":0,\"cardsScore\":18},\"game\":4,\"lastCapturer\":true,\"secondsPlayed\":300}"
    printf '{"notFirstRun":1,"showDialog":0,"sound":1,"singlePlayer":%s}' \
        "$(printf '%s' "$save" | sed 's/"/\\"/g; s/^/"/; s/$/"/')" > "$work/profile/preferences.json"
    cat > "$work/script" <<STEPS
wait 10 frames
tap SinglePlayerButton
wait 60 frames
tap SinglePlayerResume
wait 90 frames
screenshot $stem-finish-$name.png
STEPS
    run
done
