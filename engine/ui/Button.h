#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A tappable control: a press released over it while interactable clicks it, running its click
// listeners (bound ones from scene data first, then run-time ones).
class Button : public Cloneable<Button, Selectable> {
public:
    [[nodiscard]] UiEvent<>& OnClickEvent() { return onClick_; }

    // Runs the click as a tap would (scripts, keyboard activation); ignored while not
    // interactable or inactive.
    void Click();

    void RemapReferences(const CopyMap& map) override;

protected:
    void OnClick(Vector2 screen) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine::ui
