#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Brontix {
class ConnectionErrorController;
}

namespace zumbra::scenes::older {

// The older connection-error panel as both older scenes give it: its controller on `canvas`,
// holding the veil, frame, smiley, text and button, all drawn only once the panel shows; the
// button leads back to the menu.
Brontix::ConnectionErrorController& WireConnectionErrorPanel(
    engine::GameObject& canvas, engine::GameObject& grey, engine::GameObject& panel,
    engine::GameObject& smiley, engine::ui::Label& text, engine::ui::Button& button);

}  // namespace zumbra::scenes::older
