/*
 * Runs the click listeners by two paths: Click() checks the state first, while OnClick() invokes
 * them unconditionally.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (ActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::OnClick(Vector2 /*screen*/) {
    onClick_.Invoke();
}

void Button::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    onClick_.RemapReferences(map);
}

}  // namespace engine::ui
