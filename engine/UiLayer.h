#pragma once

#include <optional>
#include <string>

#include "engine/Vector.h"
#include "platform/video/InputEvent.h"

namespace engine {

class GameObject;

// The seam through which input routing asks the UI first. The UI side installs one with
// runtime.Set<engine::UiLayer>(...); without one, touches reach hit boxes only. Positions are
// engine screen coordinates (lower-left origin).
class UiLayer {
public:
    UiLayer() = default;
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;
    virtual ~UiLayer() = default;

    // A press: UI buttons and scroll views under the point take it. Returns true when UI marked
    // as blocking (modal popups, full-screen panels) lies under the point, so that hit boxes do
    // not get the press.
    virtual bool PointerDown(Vector2 screen) = 0;
    virtual void PointerMove(Vector2 screen) = 0;
    virtual void PointerUp(Vector2 screen) = 0;
    virtual void Scroll(const platform::ScrollEvent& scroll) { static_cast<void>(scroll); }
    virtual void Text(const platform::TextInputEvent& text) { static_cast<void>(text); }

    // For scripted taps by name: the screen point of a UI object (the centre of its rectangle);
    // nothing when the object is not UI.
    [[nodiscard]] virtual std::optional<Vector2> ScreenPointOf(const GameObject& object) {
        static_cast<void>(object);
        return std::nullopt;
    }
    // For scripted taps: the UI object a press at the point lands on (null over no UI) and the
    // UI that keeps it from the hit boxes beneath (null when none does), without pressing.
    struct PressTarget {
        GameObject* object = nullptr;
        GameObject* blocker = nullptr;
    };
    [[nodiscard]] virtual PressTarget PressTargetAt(Vector2 screen) {
        static_cast<void>(screen);
        return {};
    }
    // For scripts and tests: the text of a label object (or input field), or a button's caption;
    // nothing when it has none.
    [[nodiscard]] virtual std::optional<std::string> LabelText(const GameObject& object) {
        static_cast<void>(object);
        return std::nullopt;
    }
};

}  // namespace engine
