/*
 * Computes how many screen pixels one canvas unit takes, either as a fixed factor or by blending
 * the width and height ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    // A 2160 × 1920 screen against 1080 × 1920 gives logs 1 and 0, so match 0.5 yields 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::FactorFor(Vector2 screen) const {
    if (mode_ == Mode::ConstantPixelSize) {
        // Canvas::Refresh divides by this factor, so it must stay above zero.
        return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    }
    return ScaleWithScreenSize(screen, referenceResolution_, match_);
}

}  // namespace engine::ui
