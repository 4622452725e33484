/*
 * Keeps the pressed state of a widget and tints its target graphic to match. PointerDown sets the
 * state, and PointerUpInside, CancelPress, switching interaction off or becoming inactive clears
 * it; each then calls ApplyLook. A click is reported only when a release follows a press that is
 * still held.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The pressed state is left out, so a copy made during a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      targetGraphic_(other.targetGraphic_),
      normal_(other.normal_),
      pressedColor_(other.pressedColor_),
      disabled_(other.disabled_),
      interactable_(other.interactable_) {}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // The walk starts at the object itself and goes up to the root; one group that is off is
    // enough to block it.
    for (const GameObject* at = &Owner(); at != nullptr; at = at->Parent()) {
        if (const auto* group = at->GetComponent<CanvasGroup>()) {
            if (!group->Interactable()) {
                return false;
            }
        }
    }
    return true;
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        pressed_ = false;
    }
    ApplyLook();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic_.Get()) {
        return graphic;
    }
    return Owner().GetComponent<Graphic>();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
    ApplyLook();
}

void Selectable::ApplyLook() {
    if (Graphic* graphic = TargetGraphic()) {
        // Disabled wins over pressed, and pressed over normal.
        graphic->SetTint(!IsInteractable() ? disabled_ : pressed_ ? pressedColor_ : normal_);
    }
}

void Selectable::PointerDown(Vector2 screen) {
    if (!ActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    pressed_ = true;
    ApplyLook();
    OnPressed(screen);
}

void Selectable::PointerUpInside(Vector2 screen) {
    // The press is cleared before OnClick, so the handler already sees a released widget.
    // Interactability is tested again because it may have changed since the press.
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyLook();
    if (wasPressed && ActiveAndEnabled() && IsInteractable()) {
        OnClick(screen);
    }
}

void Selectable::CancelPress() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::BecameInactive() {
    CancelPress();
}

void Selectable::RemapReferences(const CopyMap& map) {
    targetGraphic_ = map.Remap(targetGraphic_);
}

}  // namespace engine::ui
