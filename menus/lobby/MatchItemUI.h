#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Marrowgate::UI {

// One row of the lobby's match list: the creator's name and flag; its button joins the match.
class MatchItemUI : public engine::Cloneable<MatchItemUI> {
public:
    // Template data.
    engine::Handle<engine::ui::Label> matchName;
    engine::Handle<engine::ui::Image> flag;
    std::string matchId;

    // The name is shown as one line of plain text cut to the row; no picture without a flag.
    void Initialize(const std::string& name, std::string id, const engine::Sprite* flagSprite);
    // Writes "GameId" before the join goes out, removes the bottom banner and raises
    // StartMatchEvent. The match kind is left as it is.
    void JoinGame();

    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace Marrowgate::UI
