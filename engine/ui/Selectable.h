#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The pressable part of a widget (button, input field, dropdown): interactable flag, the press
// state and the look of its target graphic in each state. The UI input routing calls the
// pointer hooks: a press on it, then a click when released over it, or a cancel when a drag or a
// scroll takes the pointer (or it is switched off) meanwhile.
class Selectable : public Component {
public:
    // Interactable and not inside a canvas group that switched interaction off.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // The graphic tinted by the state (the image on the same object unless set).
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    void SetColors(Color normal, Color pressed, Color disabled);

    [[nodiscard]] bool IsPressed() const { return pressed_; }

    // Input routing (UiInput) only.
    void PointerDown(Vector2 screen);
    void PointerUpInside(Vector2 screen);
    void CancelPress();

    void RemapReferences(const CopyMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void BecameActive() override { ApplyLook(); }
    void BecameInactive() override;

    virtual void OnPressed(Vector2 screen) { static_cast<void>(screen); }
    virtual void OnClick(Vector2 screen) = 0;
    void ApplyLook();

private:
    Handle<Graphic> targetGraphic_;
    Color normal_{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
