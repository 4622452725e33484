#pragma once

#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "foundation/bus/GameEvent.h"
#include "platform/PreferencesStore.h"

// What the online controllers share for reaching the rest of the app: the bus, the popups and
// the preferences of the runtime they run in.
namespace Marrowgate::Controllers::OnlineBus {

void Raise(engine::Runtime& runtime, const EventManagement::GameEvent& event);
void ShowPopup(engine::Runtime& runtime, std::string_view popupName);
void HidePopup(engine::Runtime& runtime, std::string_view popupName);
// "PopupErrorMessage" with the text.
void ShowErrorPopup(engine::Runtime& runtime, std::string text);

// The runtime's preferences store; one in memory for the run when none is installed, so the
// online layer never writes to nothing.
[[nodiscard]] platform::PreferencesStore& Preferences(engine::Runtime& runtime);

}  // namespace Marrowgate::Controllers::OnlineBus
