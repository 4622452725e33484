/*
 * Runs the waiting popup for a random opponent: Start sets the countdown, Update ticks it and
 * refreshes the shown text, and both the timeout and the button end in CancelSearch.
 */
#include "menus/lobby/SearchOpponentPopup.h"

#include "engine/Runtime.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"

using namespace Marrowgate;

void SearchOpponentPopup::Start() {
    UI::SetText(cancelButton, UI::Texts(GetRuntime()).GetCancelString());
    countdown_.Start(closeTime);
}

void SearchOpponentPopup::Update() {
    // A true Tick means the time has run out; returning here keeps the caption from being written
    // to a popup that is closing.
    if (countdown_.Tick(GetRuntime().Time().DeltaTime())) {
        CancelSearch();
        return;
    }
    if (auto caption = countdown_.Caption(UI::Texts(GetRuntime()))) {
        UI::SetText(secondText, std::move(*caption));
    }
}

void SearchOpponentPopup::CancelSearch() {
    engine::Runtime& runtime = GetRuntime();
    // Timeout and button can both get here, so TakeCancel decides which call goes on; a refused
    // call raises and logs nothing.
    if (!countdown_.TakeCancel()) {
        return;
    }
    Enums::CurrentMultiplayerGameType::Set(runtime, Enums::MultiplayerGameType::None);
    UI::Raise(runtime, EventManagement::CancelGameEvent());
    UI::LogAnalyticsEvent(runtime, "Multiplayer", "RandomOpponent", "RandomOpponentCancel");
    UI::HidePopup(thisPopup);
}

void SearchOpponentPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    cancelButton = map.Remap(cancelButton);
    secondText = map.Remap(secondText);
}
