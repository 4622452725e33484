/*
 * Fits the drawing column into the window and converts points between the two coordinate systems.
 * Both setters end in FitColumn, so the width follows the latest window size and aspect limit.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetSize(int width, int height) {
    windowWidth_ = std::max(1, width);
    height_ = std::max(1, height);
    FitColumn();
}

void Screen::SetWidestAspect(float aspect) {
    widestAspect_ = std::max(0.0f, aspect);
    FitColumn();
}

void Screen::FitColumn() {
    width_ = windowWidth_;
    if (widestAspect_ > 0.0f) {
        // With a limit of 0.5625, a 1920x1080 window gives 607.5, rounded to 608, and Left() is
        // 656. A narrower window keeps its own width.
        const auto widest =
            static_cast<int>(std::lround(static_cast<float>(height_) * widestAspect_));
        width_ = std::clamp(widest, 1, windowWidth_);
    }
}

Rect Screen::SafeArea() const {
    if (safeAreaSet_) {
        return safeArea_;
    }
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

Vector2 Screen::FromWindow(platform::Point window) const {
    return {window.x - static_cast<float>(Left()), static_cast<float>(height_) - window.y};
}

platform::Point Screen::ToWindow(Vector2 screen) const {
    return {screen.x + static_cast<float>(Left()), static_cast<float>(height_) - screen.y};
}

}  // namespace engine
