#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "menus/lobby/MatchmakingCountdown.h"

// "PopupSearchingPlayer", shown by the online coordinator while a random opponent is searched:
// a countdown of `closeTime` seconds of game time, then the search is cancelled once, as by the
// cancel button.
class SearchOpponentPopup : public engine::Cloneable<SearchOpponentPopup> {
public:
    // Template data.
    engine::Handle<engine::ui::Popup> thisPopup;
    engine::Handle<engine::ui::Label> cancelButton;
    engine::Handle<engine::ui::Label> secondText;
    float closeTime = 30.0f;

    // Match kind None, CancelGameEvent, the "Multiplayer" analytics event, then hides.
    void CancelSearch();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    Marrowgate::UI::MatchmakingCountdown countdown_;
};
