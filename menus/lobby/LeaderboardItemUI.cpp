/*
 * Fills one leaderboard row from a name, a win count and an optional flag.
 */
#include "menus/lobby/LeaderboardItemUI.h"

#include "menus/common/MenuServices.h"
#include "menus/lobby/FlagLookup.h"

namespace Marrowgate::UI {

void LeaderboardItemUI::Initialize(const std::string& name, int wins,
                                   const engine::Sprite* flagSprite) {
    SetText(playerName, RowName(name));
    SetText(winCount, std::to_string(wins));
    if (auto* image = flag.Get()) {
        image->SetSprite(flagSprite);
        // Without a sprite the image is switched off, so a player whose code has no flag gets no
        // empty picture.
        image->SetEnabled(flagSprite != nullptr);
    }
}

void LeaderboardItemUI::RemapReferences(const engine::CopyMap& map) {
    playerName = map.Remap(playerName);
    winCount = map.Remap(winCount);
    flag = map.Remap(flag);
}

}  // namespace Marrowgate::UI
