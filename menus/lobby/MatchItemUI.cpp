/*
 * Fills one row of the match list and joins its match on request. Initialize has to run before
 * JoinGame, because it stores the id that JoinGame writes to the preferences and sends in
 * StartMatchEvent.
 */
#include "menus/lobby/MatchItemUI.h"

#include "engine/Runtime.h"
#include "foundation/events/LobbyEvents.h"
#include "menus/common/MenuServices.h"
#include "menus/lobby/FlagLookup.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI {

void MatchItemUI::Initialize(const std::string& name, std::string id,
                             const engine::Sprite* flagSprite) {
    matchId = std::move(id);
    SetText(matchName, RowName(name));
    if (auto* image = flag.Get()) {
        image->SetSprite(flagSprite);
        image->SetEnabled(flagSprite != nullptr);
    }
}

void MatchItemUI::JoinGame() {
    engine::Runtime& runtime = GetRuntime();
    Preferences(runtime).SetString("GameId", matchId);
    DestroyBottomBanner();
    Raise(runtime, EventManagement::GameEvents::StartMatchEvent(matchId));
}

void MatchItemUI::RemapReferences(const engine::CopyMap& map) {
    // Only the handles refer to other objects and need remapping; matchId is a plain value.
    matchName = map.Remap(matchName);
    flag = map.Remap(flag);
}

}  // namespace Marrowgate::UI
