/*
 * Queues pointer, scroll and text input as it arrives and plays it back in the same order when
 * Route runs. Typed vectors hold the events while queue_ records only which kind came next, so
 * each push must add one entry to both. A press is offered to the UI first and reaches a hit box
 * only if the UI does not block it. The object that took it is remembered through a weak handle
 * until the pointer goes up. The query methods share the same hit test but leave that state alone.
 */
#include "engine/InputRouter.h"

#include <tuple>

#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiLayer.h"
#include "engine/detail/Lifecycle.h"

namespace engine {

void InputRouter::Push(const platform::PointerEvent& event) {
    // Converted on arrival, so the event uses the screen mapping in force now rather than the one
    // at routing time.
    const Vector2 screen = runtime_->Screen().FromWindow(event.position);
    pointers_.push_back({event.kind, screen});
    queue_.push_back(Queued::Kind::Pointer);
}

void InputRouter::Push(const platform::ScrollEvent& event) {
    platform::ScrollEvent converted = event;
    const Vector2 screen = runtime_->Screen().FromWindow(event.position);
    converted.position = {screen.x, screen.y};
    scrolls_.push_back(converted);
    queue_.push_back(Queued::Kind::Scroll);
}

void InputRouter::Push(const platform::TextInputEvent& event) {
    texts_.push_back(event);
    queue_.push_back(Queued::Kind::Text);
}

void InputRouter::Press(Vector2 screen) {
    pointers_.push_back({platform::PointerEvent::Kind::Down, screen});
    queue_.push_back(Queued::Kind::Pointer);
}

void InputRouter::Move(Vector2 screen) {
    pointers_.push_back({platform::PointerEvent::Kind::Move, screen});
    queue_.push_back(Queued::Kind::Pointer);
}

void InputRouter::Release(Vector2 screen) {
    pointers_.push_back({platform::PointerEvent::Kind::Up, screen});
    queue_.push_back(Queued::Kind::Pointer);
}

void InputRouter::Route() {
    // Taking the queues out first leaves the members empty, so input pushed by a handler during
    // routing waits for the next Route call instead of changing the vectors being read.
    const auto order = std::exchange(queue_, {});
    const auto pointers = std::exchange(pointers_, {});
    const auto scrolls = std::exchange(scrolls_, {});
    const auto texts = std::exchange(texts_, {});
    // One cursor per kind: for the order Pointer, Text, Pointer the loop reads pointers[0],
    // texts[0], then pointers[1].
    std::size_t pointer = 0;
    std::size_t scroll = 0;
    std::size_t text = 0;
    for (const auto kind : order) {
        switch (kind) {
            case Queued::Kind::Pointer: {
                const Pointer& event = pointers[pointer++];
                switch (event.kind) {
                    case platform::PointerEvent::Kind::Down:
                        Down(event.screen);
                        break;
                    case platform::PointerEvent::Kind::Move:
                        MoveTo(event.screen);
                        break;
                    case platform::PointerEvent::Kind::Up:
                        Up(event.screen);
                        break;
                }
                break;
            }
            case Queued::Kind::Scroll:
                if (auto* ui = runtime_->Find<UiLayer>()) {
                    ui->Scroll(scrolls[scroll]);
                }
                // Advances even without a UI layer, otherwise the next scroll would read this
                // one's data.
                ++scroll;
                break;
            case Queued::Kind::Text:
                if (auto* ui = runtime_->Find<UiLayer>()) {
                    ui->Text(texts[text]);
                }
                ++text;
                break;
        }
    }
}

void InputRouter::Down(Vector2 screen) {
    if (down_) {
        return;  // one pointer: a second finger is not a touch
    }
    // Set before the UI is asked, so a press that the UI blocks still counts as held and its
    // release is still passed on.
    down_ = true;
    bool blocked = false;
    if (auto* ui = runtime_->Find<UiLayer>()) {
        blocked = ui->PointerDown(screen);
    }
    if (blocked) {
        return;
    }
    if (GameObject* hit = HitTest(screen)) {
        // Stored before the callbacks run, so they can already find the object through
        // PressedObject.
        pressed_ = hit->GetHandle();
        detail::Lifecycle::Press(*hit);
    }
}

void InputRouter::MoveTo(Vector2 screen) {
    if (auto* ui = runtime_->Find<UiLayer>()) {
        ui->PointerMove(screen);
    }
}

void InputRouter::Up(Vector2 screen) {
    // Down, Down, Up, Up gives one press and one release: the first Up ends the hold and the
    // second stops here.
    if (!down_) {
        return;
    }
    down_ = false;
    if (auto* ui = runtime_->Find<UiLayer>()) {
        ui->PointerUp(screen);
    }
    // Read before the handle is cleared, so PressedObject is already null while the release
    // callbacks run. A target destroyed since the press reads null and gets no release.
    GameObject* target = pressed_.Get();
    pressed_.Reset();
    if (target != nullptr) {
        detail::Lifecycle::Release(*target);
    }
}

GameObject* InputRouter::HitTest(Vector2 screen) const {
    const Camera* camera = Camera::Main(*runtime_);
    if (camera == nullptr) {
        return nullptr;
    }
    const Vector2 world = camera->ScreenToWorld(screen).XY();
    const auto* layers = runtime_->Find<SortingLayers>();
    GameObject* best = nullptr;
    std::tuple<int, int, std::size_t> bestKey{};
    std::size_t order = 0;
    runtime_->Scenes().VisitActive([&](GameObject& object) {
        // Counts every visited object, hit or not, so a later one always carries the larger
        // number.
        ++order;
        bool hit = false;
        for (const auto* box : object.GetComponents<HitBox>()) {
            if (box->Enabled() && box->WorldBox().Contains(world)) {
                hit = true;
                break;
            }
        }
        if (!hit) {
            return false;
        }
        int layer = 0;
        int sortingOrder = 0;
        if (const auto* renderer = object.GetComponent<SpriteRenderer>()) {
            // Without a SortingLayers object every renderer counts as layer 0, leaving sorting
            // order and visit order to decide.
            layer = layers != nullptr ? layers->IndexOf(renderer->SortingLayer()) : 0;
            sortingOrder = renderer->SortingOrder();
        }
        // Compared from left to right: {1, 0, 5} beats {0, 9, 8} on the layer alone, and {0, 2, 7}
        // beats {0, 2, 3} on visit order.
        const std::tuple<int, int, std::size_t> key{layer, sortingOrder, order};
        // Later in hierarchy order is drawn later, so it wins a tie.
        if (best == nullptr || key > bestKey) {
            best = &object;
            bestKey = key;
        }
        return false;
    });
    return best;
}

InputRouter::PressTargets InputRouter::TargetsAt(Vector2 screen) const {
    PressTargets targets;
    if (auto* ui = runtime_->Find<UiLayer>()) {
        const UiLayer::PressTarget target = ui->PressTargetAt(screen);
        targets.ui = target.object;
        targets.blocker = target.blocker;
    }
    // Only a blocker rules out the world target, so a UI object that does not block can be
    // reported together with one.
    if (targets.blocker == nullptr) {
        targets.world = HitTest(screen);
    }
    return targets;
}

std::optional<Vector2> InputRouter::ScreenPointOf(const GameObject& object) const {
    if (auto* ui = runtime_->Find<UiLayer>()) {
        if (auto point = ui->ScreenPointOf(object)) {
            return point;
        }
    }
    const auto* box = object.GetComponent<HitBox>();
    const Camera* camera = Camera::Main(*runtime_);
    if (box == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const Vector2 centre = box->WorldBox().Center();
    return camera->WorldToScreen(Vector3(centre));
}

}  // namespace engine
