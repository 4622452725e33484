#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "menus/lobby/MatchmakingCountdown.h"

namespace Marrowgate::UI::Popups {

// "PopupCreateMatch", shown by the online coordinator while the player's created match waits:
// a countdown of `closeTime` seconds of game time, then the match is withdrawn once, as by the
// cancel button.
class CreateMatchPopup : public engine::Cloneable<CreateMatchPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> secondText;
    engine::Handle<engine::ui::Label> cancelText;
    float closeTime = 30.0f;

    // Match kind None, CancelMatchEvent, the list asked at once, then hides.
    void CancelGame();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    MatchmakingCountdown countdown_;
};

}  // namespace Marrowgate::UI::Popups
