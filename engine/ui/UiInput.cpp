/*
 * Turns pointer, wheel and typing events into calls on UI widgets. PointerDown hit-tests once and
 * remembers the pressed widget and the scroll view that may take over; PointerMove decides between
 * press and drag, and PointerUp hit-tests again to decide between click and cancel. While a
 * dropdown is open, the whole press goes to it instead. Widgets are kept in handles between
 * events, because one may be destroyed while the pointer is down. The adapter forwards the
 * engine's calls and answers its queries about screen positions, press targets and captions.
 */
#include "engine/ui/UiInput.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Quad.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// Projects the corners to the screen and tests the resulting quad, so rotated rectangles are
// tested by their real outline rather than a bounding box.
bool Inside(const RectTransform& rect, const Canvas& canvas, Vector2 screen) {
    const auto world = rect.WorldCorners();
    return QuadContains({canvas.ToScreen(world[0]), canvas.ToScreen(world[1]),
                         canvas.ToScreen(world[2]), canvas.ToScreen(world[3])},
                        screen);
}

// Searches a subtree for its topmost raycast target. Children are tried from last to first and
// before the object's own graphics, the reverse of drawing order. The blocking flag is left false
// here for HitTest to fill in.
std::optional<UiInput::Hit> HitIn(GameObject& object, Canvas& canvas, Vector2 screen,
                                  bool raycastsOn) {
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
        // Holds for the whole subtree: a group further down can switch raycasts off but not on
        // again.
        raycastsOn = false;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    // Tested before the children, so a point outside the mask also misses children that reach
    // beyond it.
    if (const auto* mask = object.GetComponent<RectMask>();
        mask != nullptr && mask->Enabled() && rect != nullptr && !Inside(*rect, canvas, screen)) {
        return std::nullopt;
    }
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            if (auto hit = HitIn(*child, canvas, screen, raycastsOn)) {
                return hit;
            }
        }
    }
    if (!raycastsOn || rect == nullptr) {
        return std::nullopt;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled() && graphic->RaycastTarget() && Inside(*rect, canvas, screen)) {
            return UiInput::Hit{&object, graphic, &canvas, false};
        }
    }
    return std::nullopt;
}

// Blocking is by area: any enabled blocking graphic of an active object under the point blocks,
// also when something not inside it is drawn over it there. Masks and canvas groups that switch
// raycasts off hide what is below them, as they do for hits.
GameObject* BlockerIn(GameObject& object, Canvas& canvas, Vector2 screen) {
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
        return nullptr;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    if (const auto* mask = object.GetComponent<RectMask>();
        mask != nullptr && mask->Enabled() && rect != nullptr && !Inside(*rect, canvas, screen)) {
        return nullptr;
    }
    if (rect != nullptr) {
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->Enabled() && graphic->BlocksWorldInput() &&
                Inside(*rect, canvas, screen)) {
                return &object;
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->ActiveSelf()) {
            continue;
        }
        if (GameObject* blocker = BlockerIn(*child, canvas, screen)) {
            return blocker;
        }
    }
    return nullptr;
}

// Goes by parentage, not by area: an object that sticks out of a blocking panel still finds that
// panel, even where the panel's rectangle doesn't cover the point.
GameObject* BlockingAncestor(GameObject& object) {
    for (GameObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const Graphic* graphic : at->GetComponents<Graphic>()) {
            if (graphic->Enabled() && graphic->BlocksWorldInput()) {
                return at;
            }
        }
    }
    return nullptr;
}

// Starts at the object itself and walks up through its parents. A candidate that accept refuses is
// passed over, so a scroll view with nothing to scroll leaves the pointer to one around it. A null
// object gives null.
template <class T, class Accept>
T* Nearest(GameObject* object, Accept accept) {
    for (GameObject* at = object; at != nullptr; at = at->Parent()) {
        for (T* candidate : at->GetComponents<T>()) {
            if (accept(*candidate)) {
                return candidate;
            }
        }
    }
    return nullptr;
}

// An object contains itself; a null object is contained in nothing.
bool Contains(const GameObject& ancestor, const GameObject* object) {
    for (const GameObject* at = object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Brings rectangles up to date before a hit test, at most once a frame however many events arrive.
// The stored frame starts at the largest value, so frame 0 is laid out too. A change made after
// the frame's first test is not laid out here until the next frame.
void UiInput::LayoutOncePerFrame() {
    const std::uint64_t frame = runtime_->Time().FrameCount();
    if (frame != laidOutFrame_) {
        laidOutFrame_ = frame;
        RebuildAllLayouts(*runtime_);
    }
}

GameObject* UiInput::BlockerUnder(Vector2 screen) {
    LayoutOncePerFrame();
    const CanvasOrder order = CanvasOrder::Collect(*runtime_);
    for (const auto* group : {&order.overlay, &order.inWorld}) {
        // Each group is walked backwards, from the canvas drawn last to the one drawn first.
        for (auto entry = group->rbegin(); entry != group->rend(); ++entry) {
            if (GameObject* blocker = BlockerIn(entry->canvas->Owner(), *entry->canvas, screen)) {
                return blocker;
            }
        }
    }
    return nullptr;
}

std::optional<UiInput::Hit> UiInput::HitTest(Vector2 screen) {
    LayoutOncePerFrame();
    const CanvasOrder order = CanvasOrder::Collect(*runtime_);
    for (const auto* group : {&order.overlay, &order.inWorld}) {
        for (auto entry = group->rbegin(); entry != group->rend(); ++entry) {
            if (auto hit = HitIn(entry->canvas->Owner(), *entry->canvas, screen, true)) {
                hit->blocking = BlockingAncestor(*hit->object) != nullptr;
                return hit;
            }
        }
    }
    return std::nullopt;
}

// Ends the edit of the previous field before the new one takes over. Focusing the field that
// already has focus leaves its edit running, and null ends the edit with no successor.
void UiInput::Focus(InputField* field) {
    InputField* current = focused_.Get();
    if (current != nullptr && current != field) {
        current->DeactivateInputField();
    }
    focused_ = field;
}

void UiInput::Unfocus(InputField* field) {
    // A late call from a field that has already lost focus must not take it from the new one.
    if (focused_.Get() == field) {
        focused_.Reset();
    }
}

// Holds one dropdown at a time. PointerDown also asks IsExpanded, so a closed dropdown left here
// doesn't take the press.
void UiInput::SetExpanded(Dropdown* dropdown) {
    expanded_ = dropdown;
}

bool UiInput::PointerDown(Vector2 screen) {
    // Clears what the last press left, so a press whose release never arrived can't leak its
    // widget, drag or row into this one.
    down_ = true;
    dragging_ = false;
    pressAt_ = screen;
    last_ = screen;
    pressed_.Reset();
    dragTarget_.Reset();
    pendingRow_.reset();
    pressTakenByDropdown_ = false;
    if (Dropdown* dropdown = expanded_.Get(); dropdown != nullptr && dropdown->IsExpanded()) {
        pressTakenByDropdown_ = true;
        // Only remembers the row; the choice is made on release. No hit test runs, so widgets
        // under or beside the open list don't see this press.
        pendingRow_ = dropdown->RowAt(screen);
        return true;
    }
    const std::optional<Hit> hit = HitTest(screen);
    GameObject* at = hit ? hit->object : nullptr;
    // A press over no UI leaves the object null, which counts as outside the field and ends its
    // edit too.
    if (InputField* field = focused_.Get(); field != nullptr && !Contains(field->Owner(), at)) {
        field->DeactivateInputField();
    }
    Selectable* pressed =
        Nearest<Selectable>(at, [](const Selectable& s) { return s.ActiveAndEnabled(); });
    // Chosen at press time, so a later drag moves the view the press began in, even if the pointer
    // has left it.
    dragTarget_ = Nearest<ScrollRect>(at, [](const ScrollRect& s) { return s.CanScroll(); });
    pressed_ = pressed;
    if (pressed != nullptr) {
        pressed->PointerDown(screen);
    }
    // The hit covers blocking objects around it; the second search finds a blocking graphic that
    // lies under something unrelated, or that is no raycast target itself.
    return (hit && hit->blocking) || BlockerUnder(screen) != nullptr;
}

void UiInput::PointerMove(Vector2 screen) {
    if (!down_) {
        return;
    }
    ScrollRect* scroll = dragTarget_.Get();
    // Without a scroll view the press stays held however far the pointer moves. The distance is
    // measured from the press point: an offset of (6, 8) is exactly 10 pixels and starts the drag,
    // (6, 7) does not.
    if (!dragging_ && !pressTakenByDropdown_ && scroll != nullptr &&
        (screen - pressAt_).Length() >= kDragPixels) {
        dragging_ = true;
        if (Selectable* pressed = pressed_.Get()) {
            pressed->CancelPress();
        }
        pressed_.Reset();
        // The first step starts at the press point, so the distance spent reaching the threshold
        // isn't lost. After a press at y 100 and moves to 104, 112 and 115, the view is dragged
        // from 100 to 112, then from 112 to 115.
        scroll->Drag(pressAt_, screen);
    } else if (dragging_ && scroll != nullptr) {
        scroll->Drag(last_, screen);
    }
    last_ = screen;
}

void UiInput::PointerUp(Vector2 screen) {
    if (!down_) {
        return;
    }
    down_ = false;
    if (pressTakenByDropdown_) {
        pressTakenByDropdown_ = false;
        if (Dropdown* dropdown = expanded_.Get()) {
            const std::optional<int> row = dropdown->RowAt(screen);
            dropdown->Hide();
            // Press and release must be on the same row: down on row 2 and up on row 3 closes the
            // list without choosing. The first test keeps two points outside the rows, both empty,
            // from counting as a match.
            if (row && row == pendingRow_) {
                dropdown->SetValue(*row);
            }
        }
        return;
    }
    // The press was cancelled when the drag began, so its release clicks nothing.
    if (dragging_) {
        dragging_ = false;
        dragTarget_.Reset();
        return;
    }
    Selectable* pressed = pressed_.Get();
    // Cleared before the widget is told, so code run by the click finds no pressed widget and may
    // start afresh.
    pressed_.Reset();
    dragTarget_.Reset();
    if (pressed == nullptr) {
        return;
    }
    const std::optional<Hit> hit = HitTest(screen);
    // Releasing over a child of the widget, such as its label, still clicks. If something else now
    // covers the point, the press is cancelled.
    if (hit && Contains(pressed->Owner(), hit->object)) {
        pressed->PointerUpInside(screen);
    } else {
        pressed->CancelPress();
    }
}

void UiInput::Scroll(const platform::ScrollEvent& scroll) {
    const Vector2 at{scroll.position.x, scroll.position.y};
    const std::optional<Hit> hit = HitTest(at);
    if (!hit) {
        return;
    }
    ScrollRect* target =
        Nearest<ScrollRect>(hit->object, [](const ScrollRect& s) { return s.CanScroll(); });
    if (target == nullptr) {
        return;
    }
    // The content is about to move under the pointer, so a release must not click. The drag target
    // is kept, so the held pointer can still turn into a drag.
    if (Selectable* pressed = pressed_.Get()) {
        pressed->CancelPress();
    }
    pressed_.Reset();
    target->Wheel(scroll.deltaX, scroll.deltaY);
}

void UiInput::Text(const platform::TextInputEvent& text) {
    if (InputField* field = focused_.Get()) {
        field->HandleText(text);
    }
}

bool UiLayerAdapter::PointerDown(Vector2 screen) {
    return runtime_->Get<UiInput>().PointerDown(screen);
}

void UiLayerAdapter::PointerMove(Vector2 screen) {
    runtime_->Get<UiInput>().PointerMove(screen);
}

void UiLayerAdapter::PointerUp(Vector2 screen) {
    runtime_->Get<UiInput>().PointerUp(screen);
}

void UiLayerAdapter::Scroll(const platform::ScrollEvent& scroll) {
    runtime_->Get<UiInput>().Scroll(scroll);
}

void UiLayerAdapter::Text(const platform::TextInputEvent& text) {
    runtime_->Get<UiInput>().Text(text);
}

std::optional<Vector2> UiLayerAdapter::ScreenPointOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(object);
    if (rect == nullptr || canvas == nullptr) {
        return std::nullopt;
    }
    // Lays out on every call, not once a frame, so an object created or moved earlier in this
    // frame gives its current position.
    RebuildAllLayouts(*runtime_);
    return canvas->ToScreen(rect->WorldCenter());
}

// Tells what a press would meet, using the same searches as UiInput's PointerDown but without
// pressing or changing focus. The blocker around the hit object is preferred to another one under
// the point, and there may be a blocker with no hit object.
UiLayer::PressTarget UiLayerAdapter::PressTargetAt(Vector2 screen) {
    auto& input = runtime_->Get<UiInput>();
    const std::optional<UiInput::Hit> hit = input.HitTest(screen);
    PressTarget target;
    if (hit) {
        target.object = hit->object;
        target.blocker = BlockingAncestor(*hit->object);
    }
    if (target.blocker == nullptr) {
        target.blocker = input.BlockerUnder(screen);
    }
    return target;
}

// A label on the object itself comes first, then an input field's text. Objects with neither have
// a caption only if they are selectable.
std::optional<std::string> UiLayerAdapter::LabelText(const GameObject& object) {
    if (const auto* label = object.GetComponent<Label>()) {
        return label->Text();
    }
    if (const auto* field = object.GetComponent<InputField>()) {
        return field->Text();
    }
    // A button's caption is the first active label below it.
    if (object.GetComponent<Selectable>() != nullptr) {
        // Each active child is asked by the same rules, in child order, and the first one with a
        // text ends the search, even if that text is empty.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const GameObject* child = object.Child(i);
            if (child->ActiveSelf()) {
                if (auto text = LabelText(*child)) {
                    return text;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine::ui
