/*
 * Fills the popup from the timeout event and leaves the match on OK. The listener exists only
 * between BecameActive and BecameInactive, so an event raised while the popup is inactive does not
 * reach it.
 */
#include "online/connection/ConnectionLostPopup.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "platform/cloud/Analytics.h"
#include "table/singleplayer/PopupPlacement.h"
#include "table/singleplayer/TableTexts.h"

namespace Marrowgate::UI::Popups {

namespace {

using Enums::CurrentMultiplayerGameType;
using Enums::MultiplayerGameType;
using EventManagement::EventManager;
using EventManagement::Listener;
using EventManagement::GameEvents::SetTimeoutPopupEvent;

}  // namespace

void ConnectionLostPopup::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&ConnectionLostPopup::SetTimeoutPopupHandler>(this));
}

void ConnectionLostPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&ConnectionLostPopup::SetTimeoutPopupHandler>(this));
}

void ConnectionLostPopup::SetTimeoutPopupHandler(const SetTimeoutPopupEvent& eventDetails) {
    // Label and container are checked separately, so a missing label does not prevent the
    // placement.
    if (auto* label = containerText.Get()) {
        const Helpers::StaticTexts& texts = Controllers::Texts();
        label->SetText(eventDetails.EnemyLostConnection ? texts.GetConnectionErrorOpponentText()
                                                        : texts.GetConnectionErrorText());
    }
    if (auto* rect = subContainer.Get()) {
        Helpers::PlaceBetweenAreas(*rect, eventDetails.PlayerAreaHeight,
                                   eventDetails.EnemyAreaHeight, eventDetails.SafeAreaPositionY);
    }
}

void ConnectionLostPopup::OKButtonClicked() {
    engine::Runtime& runtime = GetRuntime();
    // Read before it is reset below, because the analytics event carries the name of the kind
    // being left.
    const MultiplayerGameType kind = CurrentMultiplayerGameType::Get(runtime);
    if (kind != MultiplayerGameType::None) {
        // A null result only skips the event; the reset and the scene change below happen
        // regardless.
        if (auto* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
            analytics->LogEvent("Multiplayer", Enums::MultiplayerGameTypeName(kind),
                                std::string("Finished"));
        }
    }
    // Also keeps a second press from logging the same match again, since the kind then reads None.
    CurrentMultiplayerGameType::Set(runtime, MultiplayerGameType::None);
    runtime.Scenes().Load("Menu");
    if (auto* popup = thisPopup.Get()) {
        popup->Hide();
    }
}

// Points a copy's handles at the copy's own parts rather than the template's. A new handle field
// needs its line here, or the copy would go on changing the template's object.
void ConnectionLostPopup::RemapReferences(const engine::CopyMap& map) {
    thisPopup = map.Remap(thisPopup);
    container = map.Remap(container);
    subContainer = map.Remap(subContainer);
    containerText = map.Remap(containerText);
}

}  // namespace Marrowgate::UI::Popups
