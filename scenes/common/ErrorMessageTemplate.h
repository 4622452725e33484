#pragma once

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/PopupRegistry.h"

namespace zumbra::scenes {

struct ErrorMessageArt {
    const engine::Sprite* veil = nullptr;
    const engine::Sprite* frame = nullptr;
    const engine::Sprite* button = nullptr;
    engine::Color ink;
};

// The error popup "PopupErrorMessage" of a scene that can raise it: a modal veil, a panel with
// the message and an OK button that hides the popup. Registered inactive, as a template.
void BuildErrorMessagePopup(engine::GameObject& canvas, engine::ui::PopupRegistry& registry,
                            const ErrorMessageArt& art);

}  // namespace zumbra::scenes
