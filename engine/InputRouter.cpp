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
    platform::PointerEvent converted = event;
    const Vector2 screen = runtime_->Screen().FromWindow(event.position);
    converted.position = {screen.x, screen.y};
    queue_.push_back({converted});
}

void InputRouter::Push(const platform::ScrollEvent& event) {
    platform::ScrollEvent converted = event;
    const Vector2 screen = runtime_->Screen().FromWindow(event.position);
    converted.position = {screen.x, screen.y};
    queue_.push_back({converted});
}

void InputRouter::Push(const platform::TextInputEvent& event) {
    queue_.push_back({event});
}

void InputRouter::Press(Vector2 screen) {
    queue_.push_back(
        {platform::PointerEvent{platform::PointerEvent::Kind::Down, {screen.x, screen.y}}});
}

void InputRouter::Move(Vector2 screen) {
    queue_.push_back(
        {platform::PointerEvent{platform::PointerEvent::Kind::Move, {screen.x, screen.y}}});
}

void InputRouter::Release(Vector2 screen) {
    queue_.push_back(
        {platform::PointerEvent{platform::PointerEvent::Kind::Up, {screen.x, screen.y}}});
}

void InputRouter::Route() {
    auto batch = std::exchange(queue_, {});
    for (const auto& queued : batch) {
        if (const auto* pointer = std::get_if<platform::PointerEvent>(&queued.event)) {
            const Vector2 screen{pointer->position.x, pointer->position.y};
            switch (pointer->kind) {
                case platform::PointerEvent::Kind::Down:
                    Down(screen);
                    break;
                case platform::PointerEvent::Kind::Move:
                    MoveTo(screen);
                    break;
                case platform::PointerEvent::Kind::Up:
                    Up(screen);
                    break;
            }
        } else if (const auto* scroll = std::get_if<platform::ScrollEvent>(&queued.event)) {
            if (auto* ui = runtime_->Find<UiLayer>()) {
                ui->Scroll(*scroll);
            }
        } else if (const auto* text = std::get_if<platform::TextInputEvent>(&queued.event)) {
            if (auto* ui = runtime_->Find<UiLayer>()) {
                ui->Text(*text);
            }
        }
    }
}

void InputRouter::Down(Vector2 screen) {
    if (down_) {
        return;  // one pointer: a second finger is not a touch
    }
    down_ = true;
    bool blocked = false;
    if (auto* ui = runtime_->Find<UiLayer>()) {
        blocked = ui->PointerDown(screen);
    }
    if (blocked) {
        return;
    }
    if (GameObject* hit = HitTest(screen)) {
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
    if (!down_) {
        return;
    }
    down_ = false;
    if (auto* ui = runtime_->Find<UiLayer>()) {
        ui->PointerUp(screen);
    }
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
            layer = layers != nullptr ? layers->IndexOf(renderer->SortingLayer()) : 0;
            sortingOrder = renderer->SortingOrder();
        }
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
