#pragma once

#include "engine/Component.h"
#include "engine/Fadable.h"

namespace engine::ui {

// Fades and switches off a whole UI subtree at once: its alpha multiplies into every graphic
// below it; while not interactable its buttons ignore presses; while not blocking raycasts its
// graphics take no hits. Popups fade through one.
class CanvasGroup : public Cloneable<CanvasGroup>, public Fadable {
public:
    [[nodiscard]] float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha; }
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
