#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "platform/video/Geometry.h"

namespace engine {

// The screen the app draws on. Engine screen coordinates are pixels with the origin at the
// lower-left corner and y growing upwards (the convention of the layout formulas); window
// coordinates (platform::Point) have it at the top-left. The safe area is the part not covered
// by notches and rounded corners, in engine screen coordinates.
//
// A window wider than the widest aspect the scenes are laid out for holds the screen as a
// centred column of the window's full height: Width() and Height() are the column's, so every
// layout rule sees the shape it was made for, and the window's own size stays readable for
// what fills the sides.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    // The window's size; the screen is the whole of it or its centred column.
    void SetSize(int width, int height);
    [[nodiscard]] int WindowWidth() const { return windowWidth_; }
    [[nodiscard]] int WindowHeight() const { return height_; }
    // Window pixels left of the screen's column (0 when the screen fills the window).
    [[nodiscard]] int Left() const { return (windowWidth_ - width_) / 2; }

    // The widest width ÷ height the scenes are laid out for; 0 (the default) fills any window.
    [[nodiscard]] float WidestAspect() const { return widestAspect_; }
    void SetWidestAspect(float aspect);

    // Without an explicit safe area, the safe area is the whole screen.
    [[nodiscard]] Rect SafeArea() const;
    void SetSafeArea(Rect area);

    // What the app asked for; only the windowed app started with --fullscreen honours it.
    [[nodiscard]] bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    [[nodiscard]] Vector2 FromWindow(platform::Point window) const;
    [[nodiscard]] platform::Point ToWindow(Vector2 screen) const;

private:
    void FitColumn();

    int windowWidth_ = kDefaultWidth;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float widestAspect_ = 0.0f;
    Rect safeArea_;
    bool safeAreaSet_ = false;
    bool fullScreen_ = false;
};

}  // namespace engine
