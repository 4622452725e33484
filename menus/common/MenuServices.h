#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "platform/cloud/Analytics.h"

namespace engine {
class Runtime;
}
namespace engine::ui {
class Label;
class Popup;
}  // namespace engine::ui
namespace platform {
class PreferencesStore;
}
namespace Marrowgate::EventManagement {
class GameEvent;
}
namespace Marrowgate::Helpers {
class StaticTexts;
}

// What the menu screens ask of the runtime, in one place, so each screen reads as its steps.
namespace Marrowgate::UI {

// The runtime's preferences store, installed by app/ (or a test's fixture) before any menu
// wakes; a runtime without one is a set-up fault and throws std::logic_error.
[[nodiscard]] platform::PreferencesStore& Preferences(engine::Runtime& runtime);

// The kept StaticValues; before one woke, texts in the device language built in.
[[nodiscard]] const Helpers::StaticTexts& Texts(engine::Runtime& runtime);

// The device language's English name ("English" without device services).
[[nodiscard]] std::string DeviceLanguage(engine::Runtime& runtime);

void Raise(engine::Runtime& runtime, const EventManagement::GameEvent& event);
void ShowPopup(engine::Runtime& runtime, std::string_view popupName);
void Navigate(engine::Runtime& runtime, std::string_view message);
void LoadScene(engine::Runtime& runtime, std::string_view sceneName);

// Analytics behind the gate of the cloud bootstrap: skipped while the gate is closed.
void LogAnalyticsEvent(engine::Runtime& runtime, std::string_view name);
void LogAnalyticsEvent(engine::Runtime& runtime, std::string_view name,
                       std::string_view parameterName, std::string_view value);
void LogScreenView(engine::Runtime& runtime, std::string_view screenName);

// A label's text, where scene data wired the label.
void SetText(const engine::Handle<engine::ui::Label>& label, std::string text);
// The popup hides, where scene data wired it (hiding twice is harmless).
void HidePopup(const engine::Handle<engine::ui::Popup>& popup);

// Removes the advert controller's bottom banner; nothing without a controller or a banner.
void DestroyBottomBanner();

}  // namespace Marrowgate::UI
