/*
 * Runs a popup's show and hide animations from one progress value, which drives both alpha and
 * scale. BeginShow must come first, since it records the full scale that later steps multiply.
 * Update then moves progress up or down until the popup is visible or finished.
 */
#include "engine/ui/Popup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFramework.h"

namespace engine::ui {

void Popup::BeginShow(std::string name, bool queued) {
    name_ = std::move(name);
    queued_ = queued;
    // Read before Apply shrinks the object; afterwards the reduced scale would be taken for the
    // full one.
    fullScale_ = Owner().Transform().LocalScale().x;
    if (Owner().GetComponent<CanvasGroup>() == nullptr) {
        Owner().AddComponent<CanvasGroup>();
    }
    state_ = State::Showing;
    // A zero duration starts fully shown, which skips the division by showSeconds_ in Update.
    progress_ = showSeconds_ > 0.0 ? 0.0f : 1.0f;
    if (progress_ >= 1.0f) {
        state_ = State::Visible;
    }
    Apply(progress_);
}

void Popup::Hide() {
    if (!IsOpen()) {
        return;
    }
    state_ = State::Hiding;
    if (hideSeconds_ <= 0.0) {
        Finish();
    }
}

void Popup::Apply(float progress) {
    if (auto* group = Owner().GetComponent<CanvasGroup>()) {
        group->SetAlpha(progress);
    }
    // With a full scale of 2 and progress 0.5 this gives 2 * (0.85 + 0.15 * 0.5) = 1.85.
    const float scale = fullScale_ * (kHiddenScale + (1.0f - kHiddenScale) * progress);
    const Vector3 current = Owner().Transform().LocalScale();
    Owner().Transform().SetLocalScale({scale, scale, current.z});
}

void Popup::Update() {
    const auto step = static_cast<float>(GetRuntime().Time().UnscaledDeltaTime());
    if (state_ == State::Showing) {
        progress_ = std::min(1.0f, progress_ + step / static_cast<float>(showSeconds_));
        Apply(progress_);
        if (progress_ >= 1.0f) {
            state_ = State::Visible;
        }
    } else if (state_ == State::Hiding) {
        progress_ = std::max(0.0f, progress_ - step / static_cast<float>(hideSeconds_));
        Apply(progress_);
        if (progress_ <= 0.0f) {
            Finish();
        }
    }
}

void Popup::Finish() {
    // Set before the framework is told, so IsOpen is already false when it reacts.
    state_ = State::Hidden;
    Runtime& runtime = GetRuntime();
    GameObject& object = Owner();
    object.SetActive(false);
    object.Destroy();
    runtime.Get<UiFramework>().PopupHidden(*this);
}

}  // namespace engine::ui
