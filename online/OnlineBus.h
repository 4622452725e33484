#pragma once

#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "foundation/bus/GameEvent.h"
#include "foundation/texts/StaticTexts.h"
#include "platform/PreferencesStore.h"

// What the online controllers share for reaching the rest of the app: the bus, the popups, the
// preferences of the runtime they run in and the app's texts.
namespace Marrowgate::Controllers::OnlineBus {

void Raise(engine::Runtime& runtime, const EventManagement::GameEvent& event);
void ShowPopup(engine::Runtime& runtime, std::string_view popupName);
void HidePopup(engine::Runtime& runtime, std::string_view popupName);
// "PopupErrorMessage" with the text.
void ShowErrorPopup(engine::Runtime& runtime, std::string text);

// The runtime's preferences store; one in memory for the run when none is installed, so the
// online layer never writes to nothing.
[[nodiscard]] platform::PreferencesStore& Preferences(engine::Runtime& runtime);

// One of the app's texts, e.g. AppText(&StaticTexts::GetConnectionErrorText): the kept text
// holder's when there is one (it knows the tables and the device language), else the built-in.
[[nodiscard]] std::string AppText(std::string (::Marrowgate::Helpers::StaticTexts::*text)() const);

}  // namespace Marrowgate::Controllers::OnlineBus
