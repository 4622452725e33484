#include "foundation/ui/CanvasRatioController.h"

#include "engine/Runtime.h"

void CanvasRatioController::Wake() {
    const engine::Screen& screen = GetRuntime().Screen();
    // Whole-number quotient on purpose: 1080 x 2340 gives 2, as does any screen at least twice
    // as tall as wide.
    const int q = screen.Width() == 0 ? 0 : screen.Height() / screen.Width();
    if (q <= 1) {
        if (engine::ui::CanvasScaler* target = scaler.Get()) {
            target->SetMatchWidthOrHeight(1.0F);
        }
    }
}
