#!/bin/sh
# Walks the menu, the options, the statistics and the rules with a headless zumbra and saves one
# picture of each, with the first-start and new-or-resume dialogs: menu_screenshots.sh ZUMBRA OUT_DIR LANGUAGE light|dark
set -eu
zumbra=$1 out=$2 language=$3 theme=$4
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
night=""
[ "$theme" = dark ] && night=--night
tag="${language}_${theme}"
cat > "$work/script" <<STEPS
wait 30 frames
screenshot $out/firsttime_$tag.png
tap CancelButton
wait 30 frames
screenshot $out/menu_$tag.png
tap OptionsButton
wait 30 frames
screenshot $out/options_$tag.png
tap StatisticsButton
wait 30 frames
screenshot $out/statistics_$tag.png
tap BackButton
wait 10 frames
tap OptionsButton
wait 30 frames
tap TutorialButton
wait 30 frames
screenshot $out/rules_$tag.png
tap BackButton
wait 10 frames
tap SinglePlayerButton
wait 60 frames
tap BackButton
wait 30 frames
tap SinglePlayerButton
wait 30 frames
screenshot $out/newgame_$tag.png
STEPS
SDL_VIDEODRIVER=dummy "$zumbra" --headless --screen 540x960 --profile "$work/profile" \
    --language "$language" $night --script "$work/script" > "$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
for screen in firsttime menu options statistics rules newgame; do
    test -s "$out/${screen}_$tag.png"
done
