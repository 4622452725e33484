#include "foundation/ui/CanvasRatioController.h"

#include "engine/Runtime.h"

void CanvasRatioController::Wake() {
    if (const engine::ui::CanvasScaler* target = scaler.Get()) {
        sceneMatch_ = target->MatchWidthOrHeight();
    }
    Apply();
}

void CanvasRatioController::Update() {
    const engine::Screen& screen = GetRuntime().Screen();
    if (screen.Width() != width_ || screen.Height() != height_) {
        Apply();
    }
}

void CanvasRatioController::Apply() {
    const engine::Screen& screen = GetRuntime().Screen();
    width_ = screen.Width();
    height_ = screen.Height();
    engine::ui::CanvasScaler* target = scaler.Get();
    if (target == nullptr) {
        return;
    }
    // Whole-number quotient on purpose: 1080 x 2340 gives 2, as does any screen at least twice
    // as tall as wide.
    const int q = width_ == 0 ? 0 : height_ / width_;
    target->SetMatchWidthOrHeight(q <= 1 ? 1.0F : sceneMatch_);
}
