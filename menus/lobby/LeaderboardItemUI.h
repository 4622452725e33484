#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Marrowgate::UI {

// One leaderboard row: the player's name, the win count and the flag.
class LeaderboardItemUI : public engine::Cloneable<LeaderboardItemUI> {
public:
    // Template data.
    engine::Handle<engine::ui::Label> playerName;
    engine::Handle<engine::ui::Label> winCount;
    engine::Handle<engine::ui::Image> flag;

    void Initialize(const std::string& name, int wins, const engine::Sprite* flagSprite);

    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace Marrowgate::UI
