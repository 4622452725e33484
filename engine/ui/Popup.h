#pragma once

#include <string>

#include "engine/Component.h"

namespace engine::ui {

// The root component of a popup template. A popup is a fresh copy of its template, made by the
// UI framework on every show and destroyed after it hid. States: Showing (its show animation
// runs), Visible, Hiding (its hide animation runs; it is still active and still gets events),
// Hidden (inactive, then destroyed at the end of the frame). Both animations run on real time,
// so popups work while the game clock stands still: the popup fades (its CanvasGroup, added
// when missing) and grows from kHiddenScale to its template's scale, and the reverse.
class Popup : public Cloneable<Popup> {
public:
    enum class State { Showing, Visible, Hiding, Hidden };
    static constexpr float kHiddenScale = 0.85f;

    Popup() = default;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] State GetState() const { return state_; }
    // Showing or visible: what a hide by name targets.
    [[nodiscard]] bool IsOpen() const {
        return state_ == State::Showing || state_ == State::Visible;
    }
    [[nodiscard]] bool IsQueued() const { return queued_; }

    // Starts the hide animation from wherever the show animation is; does nothing once hiding.
    void Hide();

    [[nodiscard]] double ShowSeconds() const { return showSeconds_; }
    void SetShowSeconds(double seconds) { showSeconds_ = seconds; }
    [[nodiscard]] double HideSeconds() const { return hideSeconds_; }
    void SetHideSeconds(double seconds) { hideSeconds_ = seconds; }

    // The framework's side: a copy just made from the template of `name`.
    void BeginShow(std::string name, bool queued);

protected:
    void Update() override;

private:
    void Apply(float progress);
    void Finish();

    std::string name_;
    State state_ = State::Hidden;
    double showSeconds_ = 0.2;
    double hideSeconds_ = 0.2;
    // 0 hidden .. 1 fully shown.
    float progress_ = 0.0f;
    float fullScale_ = 1.0f;
    bool queued_ = false;
};

}  // namespace engine::ui
