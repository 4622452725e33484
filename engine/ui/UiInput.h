#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/UiLayer.h"
#include "engine/Vector.h"
#include "platform/video/InputEvent.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Dropdown;
class Graphic;
class InputField;
class ScrollRect;
class Selectable;

// Pointer and typing for the UI, behind the engine's input routing (UiLayer): hit-tests the
// canvases topmost first (overlay canvases by descending order, then camera and world ones;
// inside a canvas the last drawn first), clipped by masks. A press goes to the nearest pressable
// widget at or above the hit; moving more than kDragPixels hands the pointer to the nearest
// scroll view instead, which cancels the press; a wheel turn scrolls the scroll view under the
// pointer and cancels a press too. A release over the pressed widget clicks it. Typing goes to
// the focused input field; a press anywhere outside it ends its edit. An open dropdown takes the
// next press: its rows choose, anywhere else closes it. Lives in the runtime's registry.
class UiInput {
public:
    static constexpr float kDragPixels = 10.0f;

    struct Hit {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        bool blocking = false;
    };

    explicit UiInput(Runtime& runtime) : runtime_(&runtime) {}
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Returns whether blocking UI lies under the point: a blocking graphic there (whatever is
    // drawn over it), or one that the hit object lies inside.
    bool PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void Scroll(const platform::ScrollEvent& scroll);
    void Text(const platform::TextInputEvent& text);

    // The topmost raycast target under an engine screen point; nothing over no UI. Its blocking
    // flag says whether it or an object it lies inside blocks.
    [[nodiscard]] std::optional<Hit> HitTest(Vector2 screen);
    // An active object whose enabled blocking graphic covers the point; null when none.
    [[nodiscard]] GameObject* BlockerUnder(Vector2 screen);

    [[nodiscard]] InputField* Focused() const { return focused_.Get(); }
    void Focus(InputField* field);
    void Unfocus(InputField* field);
    void SetExpanded(Dropdown* dropdown);
    [[nodiscard]] Selectable* Pressed() const { return pressed_.Get(); }
    [[nodiscard]] bool Dragging() const { return dragging_; }

private:
    void LayoutOncePerFrame();

    Runtime* runtime_;
    Handle<Selectable> pressed_;
    Handle<ScrollRect> dragTarget_;
    Handle<InputField> focused_;
    Handle<Dropdown> expanded_;
    std::optional<int> pendingRow_;
    Vector2 pressAt_;
    Vector2 last_;
    bool down_ = false;
    bool dragging_ = false;
    bool pressTakenByDropdown_ = false;
    std::uint64_t laidOutFrame_ = std::numeric_limits<std::uint64_t>::max();
};

// The UiLayer the engine's routing calls; forwards to the runtime's UiInput.
class UiLayerAdapter final : public UiLayer {
public:
    explicit UiLayerAdapter(Runtime& runtime) : runtime_(&runtime) {}

    bool PointerDown(Vector2 screen) override;
    void PointerMove(Vector2 screen) override;
    void PointerUp(Vector2 screen) override;
    void Scroll(const platform::ScrollEvent& scroll) override;
    void Text(const platform::TextInputEvent& text) override;
    [[nodiscard]] std::optional<Vector2> ScreenPointOf(const GameObject& object) override;
    [[nodiscard]] PressTarget PressTargetAt(Vector2 screen) override;
    [[nodiscard]] std::optional<std::string> LabelText(const GameObject& object) override;

private:
    Runtime* runtime_;
};

}  // namespace engine::ui
