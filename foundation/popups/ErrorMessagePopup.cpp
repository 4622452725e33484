/*
 * Writes the text of an error event into the popup's label. It listens on the bus only from
 * becoming active until becoming inactive, so the popup must be active before the event is raised.
 */
#include "foundation/popups/ErrorMessagePopup.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"

namespace Marrowgate::UI::Popups {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;

}  // namespace

void ErrorMessagePopup::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&ErrorMessagePopup::SetErrorMessageHandler>(this));
}

void ErrorMessagePopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&ErrorMessagePopup::SetErrorMessageHandler>(this));
}

void ErrorMessagePopup::SetErrorMessageHandler(
    const EventManagement::GameEvents::SetErrorMessageEvent& eventDetails) {
    if (engine::ui::Label* label = errorMessageText.Get()) {
        label->SetText(eventDetails.ErrorMessage);
    }
}

void ErrorMessagePopup::RemapReferences(const engine::CopyMap& map) {
    // Swaps the handle for the one the copy map gives, so that a copied popup writes to its own
    // label and not to the template's.
    errorMessageText = map.Remap(errorMessageText);
}

}  // namespace Marrowgate::UI::Popups
