/*
 * Gives the online controllers stateless helpers that act on the runtime passed in: popup requests
 * become events raised on that runtime's event manager, while preferences and texts are looked up
 * with a fallback when nothing has been set up.
 */
#include "online/OnlineBus.h"

#include <memory>

#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/helpers/StaticValues.h"
#include "platform/MemoryPreferencesStore.h"

namespace Marrowgate::Controllers::OnlineBus {

namespace {

constexpr std::string_view kErrorPopup = "PopupErrorMessage";

}  // namespace

void Raise(engine::Runtime& runtime, const EventManagement::GameEvent& event) {
    runtime.Get<EventManagement::EventManager>().Raise(event);
}

void ShowPopup(engine::Runtime& runtime, std::string_view popupName) {
    Raise(runtime, EventManagement::ShowPopupOutOfQueueEvent(std::string(popupName)));
}

void HidePopup(engine::Runtime& runtime, std::string_view popupName) {
    Raise(runtime, EventManagement::HidePopupEvent(std::string(popupName)));
}

void ShowErrorPopup(engine::Runtime& runtime, std::string text) {
    // Two separate events: listeners get the request to show the popup first and its text second.
    ShowPopup(runtime, kErrorPopup);
    Raise(runtime, EventManagement::GameEvents::SetErrorMessageEvent(std::move(text)));
}

platform::PreferencesStore& Preferences(engine::Runtime& runtime) {
    if (auto* store = runtime.Find<platform::PreferencesStore>()) {
        return *store;
    }
    runtime.Log().Warning("No preferences store is installed; online values last for this run");
    // The runtime keeps the new store, so later calls find it above and share its values.
    return runtime.Set<platform::PreferencesStore>(
        std::make_unique<platform::MemoryPreferencesStore>());
}

std::string AppText(std::string (::Marrowgate::Helpers::StaticTexts::*text)() const) {
    if (const auto* texts = ::Marrowgate::Helpers::StaticValues::Instance()) {
        return (texts->*text)();
    }
    // The getter runs on a temporary holder, which works because it returns its string by value.
    return (::Marrowgate::Helpers::StaticTexts().*text)();
}

}  // namespace Marrowgate::Controllers::OnlineBus
