#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/LogSink.h"
#include "engine/Vector.h"

// The older screens keep their layout in code: each fixed element is sized from the drawn size it
// has when its step runs (a picture's sprite bounds, enabled or not, or a UI rectangle's world
// size) and placed by its centre at depth 0. A step that would divide by a drawn size of zero
// logs one error naming the element and keeps the old scale, so no infinite or NaN value ever
// reaches a transform; a missing element is logged and skipped the same way.
namespace Marrowgate::UI {

// World units per canvas unit of the older screens: a canvas length S stands for S × c / 2 in
// the world, since every laid-out label and button sits at half the scale of its canvas.
inline constexpr float olderCanvasUnit = 0.0205F;

// Zero for a null object or one with neither a sprite renderer nor a UI rectangle.
[[nodiscard]] engine::Vector2 DrawnSize(const engine::GameObject* element);
[[nodiscard]] engine::Vector3 CentreOf(const engine::GameObject* element);

// A world length as the canvas length of a label or button on a canvas of scale c, and back.
[[nodiscard]] constexpr float ToCanvas(float world, float c = olderCanvasUnit) {
    return 2.0F * world / c;
}
[[nodiscard]] constexpr float ToWorld(float canvas, float c = olderCanvasUnit) {
    return canvas * c / 2.0F;
}

// The fit of an older screen's background picture of drawn size `drawn` to a screen of `screen`
// pixels: on phones (mobile) the picture takes the screen's aspect ratio, x = (h × screen width)
// ÷ (w × screen height); elsewhere x = 100 ÷ (w × h × 0.0625 × 11), which makes the width
// 100 ÷ (0.6875 h) whatever the picture's width. y is 1.0027, z 0. None for a zero size.
inline constexpr float olderFitY = 1.0027F;
[[nodiscard]] std::optional<engine::Vector3> OlderFitScale(bool mobile, engine::Vector2 drawn,
                                                           engine::Vector2 screen);

class OlderLayout {
public:
    enum class Axis { X, Y };

    explicit OlderLayout(engine::LogSink& log) : log_(&log) {}

    // Local scale on `axis` := wanted ÷ drawn size on that axis (z scale 0).
    bool ToSize(engine::GameObject* element, Axis axis, float wanted);
    bool ToWidth(engine::GameObject* element, float width) {
        return ToSize(element, Axis::X, width);
    }
    bool ToHeight(engine::GameObject* element, float height) {
        return ToSize(element, Axis::Y, height);
    }
    // Both axes: each from its own drawn size.
    bool ToWidthAndHeight(engine::GameObject* element, float width, float height);
    // One factor for both axes, taken from the named axis.
    bool Uniform(engine::GameObject* element, Axis axis, float wanted);
    // Local scale (x, y, 0) as given, for factors computed by the caller.
    bool SetScale(engine::GameObject* element, float x, float y);
    // Wanted ÷ drawn size on the axis, or none (logged) when the drawn size is zero.
    [[nodiscard]] bool Factor(const engine::GameObject* element, Axis axis, float wanted,
                              float& factor);

    // World centre (x, y, 0).
    bool Place(engine::GameObject* element, float x, float y);
    // A UI rectangle's size in canvas units.
    bool CanvasSize(engine::GameObject* element, float width, float height);
    // The text of the label on the element or its first label below it.
    bool Text(engine::GameObject* element, std::string text);

    [[nodiscard]] engine::LogSink& Log() const { return *log_; }

private:
    bool Present(const engine::GameObject* element, std::string_view what);

    engine::LogSink* log_;
};

}  // namespace Marrowgate::UI
