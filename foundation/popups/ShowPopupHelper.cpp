/*
 * Receives popup events from the bus and passes them to the UI framework by name. Single popups
 * are shown out of queue or hidden directly, while queued ones go through a name list and a
 * position that are kept between events. The handlers are registered only while the component is
 * active.
 */
#include "foundation/popups/ShowPopupHelper.h"

#include <algorithm>
#include <cstddef>

#include "engine/Runtime.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"

namespace Marrowgate::Helpers {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;

}  // namespace

void ShowPopupHelper::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&ShowPopupHelper::ShowPopupQueueEventHandler>(this));
    bus.AddListener(Listener<&ShowPopupHelper::ShowPopupInQueueEventHandler>(this));
    bus.AddListener(Listener<&ShowPopupHelper::ShowPopupOutOfQueueEventHandler>(this));
    bus.AddListener(Listener<&ShowPopupHelper::ResetPopupQueueEventHandler>(this));
    bus.AddListener(Listener<&ShowPopupHelper::HidePopupHandler>(this));
}

void ShowPopupHelper::BecameInactive() {
    // Must mirror the list in BecameActive: a handler added there but not removed here would stay
    // registered after deactivation.
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&ShowPopupHelper::ShowPopupQueueEventHandler>(this));
    bus.RemoveListener(Listener<&ShowPopupHelper::ShowPopupInQueueEventHandler>(this));
    bus.RemoveListener(Listener<&ShowPopupHelper::ShowPopupOutOfQueueEventHandler>(this));
    bus.RemoveListener(Listener<&ShowPopupHelper::ResetPopupQueueEventHandler>(this));
    bus.RemoveListener(Listener<&ShowPopupHelper::HidePopupHandler>(this));
}

void ShowPopupHelper::Show(std::string_view popupName) {
    GetRuntime().Get<engine::ui::UiFramework>().ShowPopup(popupName);
}

void ShowPopupHelper::ShowOutOfQueue(std::string_view popupName) {
    // The framework's result is dropped on purpose, since the raiser fills the popup through a
    // further event and not through a returned value.
    static_cast<void>(GetRuntime().Get<engine::ui::UiFramework>().ShowPopupOutOfQueue(popupName));
}

void ShowPopupHelper::Hide(std::string_view popupName) {
    GetRuntime().Get<engine::ui::UiFramework>().HidePopup(popupName);
}

void ShowPopupHelper::ShowPopupQueueEventHandler(
    const EventManagement::ShowPopupQueueEvent& eventDetails) {
    popupNames.insert(popupNames.end(), eventDetails.PopupNames.begin(),
                      eventDetails.PopupNames.end());
    // An event without names can arrive while the list is still empty, and front() on an empty
    // vector is undefined.
    if (!popupNames.empty()) {
        Show(popupNames.front());
    }
}

void ShowPopupHelper::ShowPopupInQueueEventHandler(
    const EventManagement::ShowPopupInQueueEvent& eventDetails) {
    auto& ui = GetRuntime().Get<engine::ui::UiFramework>();
    // Comes before the check for an empty list, so a step closes the visible queued popup even
    // when there is no name to show next.
    if (ui.HasVisibleQueuedPopup()) {
        ui.HideQueuedPopup();
    }
    if (popupNames.empty()) {
        return;
    }
    const int last = static_cast<int>(popupNames.size()) - 1;
    // With three names `last` is 2: a step forward from 2 gives 3 and is clamped to 2, a step back
    // from 0 gives -1 and is clamped to 0, and the same popup is shown again. The early return
    // above matters here, as an empty list would make `last` -1 and std::clamp needs its lower
    // bound not above its upper one.
    currentPopupIndex = std::clamp(currentPopupIndex + (eventDetails.IsNext ? 1 : -1), 0, last);
    Show(popupNames[static_cast<std::size_t>(currentPopupIndex)]);
}

void ShowPopupHelper::ShowPopupOutOfQueueEventHandler(
    const EventManagement::ShowPopupOutOfQueueEvent& eventDetails) {
    ShowOutOfQueue(eventDetails.PopupName);
}

void ShowPopupHelper::ResetPopupQueueEventHandler(
    const EventManagement::ResetPopupQueueEvent& eventDetails) {
    static_cast<void>(eventDetails);
    // Only the position goes back; the names stay, so with two or more of them the next step
    // forward shows the second.
    currentPopupIndex = 0;
}

void ShowPopupHelper::HidePopupHandler(const EventManagement::HidePopupEvent& eventDetails) {
    Hide(eventDetails.PopupName);
}

}  // namespace Marrowgate::Helpers
