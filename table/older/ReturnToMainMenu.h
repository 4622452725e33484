#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace Brontix {

// Leaves an older table for "MainMenu" with a click. The carrier (looked up by tag, `who` naming
// the caller in the warning when it is missing) learns whether the menu comes back from a
// single-player table, which decides whether the older menu reopens its online overlay.
void ReturnToMainMenu(engine::Runtime& runtime, std::string_view who, bool returnFromSinglePlayer);

// An older table's back arrow: nothing while a full-screen advert shows, else ReturnToMainMenu.
void BackArrowReleased(engine::Runtime& runtime, bool returnFromSinglePlayer);

}  // namespace Brontix
