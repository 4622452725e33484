#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "platform/video/InputEvent.h"

namespace engine {

class Runtime;

// One pointer (the mouse or the first touch), routed in frame step 4 in arrival order.
// A press goes to the UI first (UiLayer), and to the topmost enabled hit box under it unless
// blocking UI lies there. Topmost is the drawing order: the sorting layer and order of the
// object's sprite renderer ("Default", 0 without one), and on a tie the later object in
// hierarchy order (drawn last). The release goes to the object that took the press, wherever the
// pointer is then; not at all if that object was destroyed, deactivated or its hit box switched
// off meanwhile. Pressed/Released reach every enabled component of the object.
class InputRouter {
public:
    explicit InputRouter(Runtime& runtime) : runtime_(&runtime) {}
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Window coordinates (from a window backend); queued until the input step.
    void Push(const platform::PointerEvent& event);
    void Push(const platform::ScrollEvent& event);
    void Push(const platform::TextInputEvent& event);
    // Engine screen coordinates (scripted input); queued the same way.
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);

    // Frame step 4.
    void Route();

    // The object holding the current press; null when none.
    [[nodiscard]] GameObject* PressedObject() const { return pressed_.Get(); }
    [[nodiscard]] bool PointerHeld() const { return down_; }
    // The topmost enabled hit box under the point, ignoring UI; null when none.
    [[nodiscard]] GameObject* HitTest(Vector2 screen) const;
    // Where a press at the point would go, without pressing: the UI object under it, the object
    // of the hit box that would take it (null when UI blocks or no hit box is there) and the UI
    // that blocks.
    struct PressTargets {
        GameObject* ui = nullptr;
        GameObject* world = nullptr;
        GameObject* blocker = nullptr;
    };
    [[nodiscard]] PressTargets TargetsAt(Vector2 screen) const;
    // Where a tap on this object lands: its UI rectangle's centre (asking the UiLayer), else
    // the centre of its hit box seen through the main camera; nothing when neither exists.
    [[nodiscard]] std::optional<Vector2> ScreenPointOf(const GameObject& object) const;

private:
    // Arrival order across the three kinds; each kind keeps its own events.
    struct Queued {
        enum class Kind { Pointer, Scroll, Text };
    };
    struct Pointer {
        platform::PointerEvent::Kind kind;
        Vector2 screen;
    };

    void Down(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Up(Vector2 screen);

    Runtime* runtime_;
    std::vector<Queued::Kind> queue_;
    std::vector<Pointer> pointers_;
    std::vector<platform::ScrollEvent> scrolls_;
    std::vector<platform::TextInputEvent> texts_;
    Handle<GameObject> pressed_;
    bool down_ = false;
};

}  // namespace engine
