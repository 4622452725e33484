#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "platform/video/Geometry.h"

namespace engine {

// The screen the app draws on. Engine screen coordinates are pixels with the origin at the
// lower-left corner and y growing upwards (the convention of the layout formulas); window
// coordinates (platform::Point) have it at the top-left. The safe area is the part not covered
// by notches and rounded corners, in engine screen coordinates.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    // Without an explicit safe area, the safe area is the whole screen.
    void SetSize(int width, int height);

    [[nodiscard]] Rect SafeArea() const;
    void SetSafeArea(Rect area);

    // What the app asked for; only the windowed app started with --fullscreen honours it.
    [[nodiscard]] bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    [[nodiscard]] Vector2 FromWindow(platform::Point window) const;
    [[nodiscard]] platform::Point ToWindow(Vector2 screen) const;

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Rect safeArea_;
    bool safeAreaSet_ = false;
    bool fullScreen_ = false;
};

}  // namespace engine
