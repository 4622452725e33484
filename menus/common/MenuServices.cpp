/*
 * Gives the menu screens short calls for preferences, texts, events, scenes, analytics and
 * adverts. The helpers differ in how they take a missing service: Preferences logs and throws,
 * Texts and DeviceLanguage use a substitute, and the analytics, banner, label and popup helpers do
 * nothing. ShowPopup goes through Raise and so opens a popup by an event on the bus, while
 * HidePopup acts on the popup directly.
 */
#include "menus/common/MenuServices.h"

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/StaticValues.h"
#include "platform/DeviceServices.h"
#include "platform/PreferencesStore.h"

namespace Marrowgate::UI {

namespace {

// Texts for a runtime whose StaticValues has not woken (tests of a single screen): built in,
// in the device language.
class FallbackTexts {
public:
    explicit FallbackTexts(engine::Runtime& runtime) {
        // The lambda keeps a reference to the runtime, so the runtime must outlive these texts.
        // The language is looked up when the source is called, not fixed here.
        texts_.SetDeviceLanguageSource([&runtime] { return DeviceLanguage(runtime); });
    }
    [[nodiscard]] const Helpers::StaticTexts& Texts() const { return texts_; }

private:
    Helpers::StaticTexts texts_;
};

}  // namespace

platform::PreferencesStore& Preferences(engine::Runtime& runtime) {
    if (auto* preferences = runtime.Find<platform::PreferencesStore>()) {
        return *preferences;
    }
    // Which store a run keeps its settings in is app/'s choice (a test's fixture's); a menu
    // that finds none was woken in a runtime nobody set up.
    runtime.Log().Error("No preferences store is installed");
    // Throwing lets the function return a reference, so callers need no test for a missing store.
    throw std::logic_error("No preferences store is installed");
}

const Helpers::StaticTexts& Texts(engine::Runtime& runtime) {
    // Checked on each call, so a screen that was given the fallback earlier gets the kept texts
    // the next time it asks, once an instance exists.
    if (const auto* kept = Helpers::StaticValues::Instance()) {
        return *kept;
    }
    return runtime.Get<FallbackTexts>().Texts();
}

std::string DeviceLanguage(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    return device == nullptr ? std::string("English") : device->SystemLanguage();
}

void Raise(engine::Runtime& runtime, const EventManagement::GameEvent& event) {
    runtime.Get<EventManagement::EventManager>().Raise(event);
}

void ShowPopup(engine::Runtime& runtime, std::string_view popupName) {
    Raise(runtime, EventManagement::ShowPopupOutOfQueueEvent(std::string(popupName)));
}

void Navigate(engine::Runtime& runtime, std::string_view message) {
    runtime.Get<engine::ui::UiFramework>().Navigate(message);
}

void LoadScene(engine::Runtime& runtime, std::string_view sceneName) {
    runtime.Scenes().Load(sceneName);
}

void LogAnalyticsEvent(engine::Runtime& runtime, std::string_view name) {
    // The gate is asked on each call; an event logged while it is closed is dropped here, not
    // queued for later.
    if (auto* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogEvent(name);
    }
}

void LogAnalyticsEvent(engine::Runtime& runtime, std::string_view name,
                       std::string_view parameterName, std::string_view value) {
    if (auto* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogEvent(name, parameterName, std::string(value));
    }
}

void LogScreenView(engine::Runtime& runtime, std::string_view screenName) {
    if (auto* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogScreenView(screenName, screenName);
    }
}

void DestroyBottomBanner() {
    // Without a controller this does nothing, so MatchItemUI::JoinGame can call it
    // unconditionally.
    if (auto* adverts = Controllers::AdmobController::Instance()) {
        adverts->DestroyBanner();
    }
}

void SetText(const engine::Handle<engine::ui::Label>& label, std::string text) {
    // A handle that gives null drops the text, so screens can set their captions without checking
    // each label.
    if (auto* target = label.Get()) {
        target->SetText(std::move(text));
    }
}

void HidePopup(const engine::Handle<engine::ui::Popup>& popup) {
    // With no popup to hide, the caller's earlier steps still stand, such as the event
    // SignOutPopup raises before it calls this.
    if (auto* target = popup.Get()) {
        target->Hide();
    }
}

}  // namespace Marrowgate::UI
