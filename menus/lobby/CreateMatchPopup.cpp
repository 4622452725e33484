/*
 * Runs the popup that waits on a created match. Start begins the countdown, Update ticks it by the
 * frame time and refreshes the caption, and the timeout ends in the same CancelGame as the button.
 * The latch inside the countdown lets only the first cancel through.
 */
#include "menus/lobby/CreateMatchPopup.h"

#include "engine/Runtime.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI::Popups {

void CreateMatchPopup::Start() {
    SetText(cancelText, Texts(GetRuntime()).GetCancelString());
    countdown_.Start(closeTime);
}

void CreateMatchPopup::Update() {
    // Start adds one second to closeTime and Tick reports the end at 1 or below, so a closeTime of
    // 30 runs from 31 to 1, which is 30 seconds.
    if (countdown_.Tick(GetRuntime().Time().DeltaTime())) {
        CancelGame();
        return;
    }
    if (auto caption = countdown_.Caption(Texts(GetRuntime()))) {
        SetText(secondText, std::move(*caption));
    }
}

void CreateMatchPopup::CancelGame() {
    engine::Runtime& runtime = GetRuntime();
    // Taken before the events are raised, so a call that comes back in from a handler stops here.
    if (!countdown_.TakeCancel()) {
        return;
    }
    Enums::CurrentMultiplayerGameType::Set(runtime, Enums::MultiplayerGameType::None);
    Raise(runtime, EventManagement::GameEvents::CancelMatchEvent());
    Raise(runtime, EventManagement::GameEvents::GetMatchListEvent());
    HidePopup(thisPopup);
}

void CreateMatchPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    secondText = map.Remap(secondText);
    cancelText = map.Remap(cancelText);
}

}  // namespace Marrowgate::UI::Popups
