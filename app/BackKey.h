#pragma once

#include "engine/Runtime.h"

namespace zumbra::app {

// The phone's back key (Esc on a desktop) for the app's screens: it closes the top popup through
// its own cancel or back button (so the popup's own closing steps run), or hides it when it has
// none; with no popup open it presses the back button of the screen showing; on a screen without
// one (the main menu) it does nothing.
void InstallBackKey(engine::Runtime& runtime);

}  // namespace zumbra::app
