/*
 * Attaches the connection-error controller to the canvas, hands it the pieces its caller has
 * already built, and connects the button's click to it.
 */
#include "scenes/older/ConnectionErrorPanel.h"

#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "table/older/ConnectionErrorController.h"

namespace zumbra::scenes::older {

Brontix::ConnectionErrorController& WireConnectionErrorPanel(
    engine::GameObject& canvas, engine::GameObject& grey, engine::GameObject& panel,
    engine::GameObject& smiley, engine::ui::Label& text, engine::ui::Button& button) {
    // Only the text and the button's parts are switched off here; the veil, panel and smiley keep
    // the state the caller gave their renderers.
    text.SetEnabled(false);
    button.Owner().GetComponent<engine::ui::Image>()->SetEnabled(false);
    // The caption must be the button's first child and carry a Label, as CanvasButton builds it;
    // the result is used without a null check.
    button.Owner().Child(0)->GetComponent<engine::ui::Label>()->SetEnabled(false);
    auto& controller = canvas.AddComponent<Brontix::ConnectionErrorController>();
    controller._backgroundSpriteRenderer = panel.GetComponent<engine::SpriteRenderer>();
    controller._smileySpriteRenderer = smiley.GetComponent<engine::SpriteRenderer>();
    controller._connectionErrorText = &text;
    controller._connectionErrorButton = &button;
    controller._connectionErrorGrey = grey.GetComponent<engine::SpriteRenderer>();
    button.OnClickEvent().AddListener(
        [handle = engine::Handle<Brontix::ConnectionErrorController>(&controller)] {
            if (auto* target = handle.Get()) {
                target->GoBackToMenu();
            }
        });
    return controller;
}

}  // namespace zumbra::scenes::older
