#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine::ui {

// 2^lerp(log2(width / refWidth), log2(height / refHeight), match): match 0 follows the width,
// 1 the height, values between blend the two ratios in log space. Non-positive sizes give 1.
[[nodiscard]] float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);

// How a canvas grows with the screen (scene data). On the canvas's object.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    [[nodiscard]] Mode ScaleMode() const { return mode_; }
    void SetScaleMode(Mode mode) { mode_ = mode; }
    // ConstantPixelSize: canvas units per screen pixel.
    [[nodiscard]] float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    // 0 matches the width, 1 the height; clamped to 0..1.
    [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit on a screen of this size.
    [[nodiscard]] float FactorFor(Vector2 screen) const;

private:
    Mode mode_ = Mode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
};

}  // namespace engine::ui
