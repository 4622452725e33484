#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/Vector.h"
#include "engine/ui/Label.h"

// The countdown panel shown before a full-screen advert, kept for the whole run (a later one
// removes its own object when it wakes). Countdown() stops the game clock, shows 3, 2 and 1 for
// one real second each, then hides the panel and asks for the advert (ShowInterstitialEvent).
//
// Invariant: the time scale never stays at 0 because of a countdown that did not reach its
// advert. However a countdown ends before its last step (its host made inactive or destroyed,
// its scene left, the routine stopped), a guard inside the routine hides the panel, clears
// isCounterShown, ends the pulse and sets the time scale back to 1. While a countdown shows,
// another one does nothing.
class AdPanelCounter : public engine::Component {
public:
    static constexpr int startCount = 3;
    static constexpr double stepSeconds = 1.0;
    static constexpr float pulseScale = 1.5F;
    static constexpr double pulseSeconds = 0.5;

    // Scene data.
    engine::Handle<engine::ui::Label> counterTXT;
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::ui::Label> mainTitleTXT;

    int counter = 0;
    // True while the countdown shows: cards ignore presses and the match clocks stand still.
    bool isCounterShown = false;

    // The kept instance in the current runtime, or null.
    [[nodiscard]] static AdPanelCounter* Instance();
    // isCounterShown of the kept instance; false when there is none.
    [[nodiscard]] static bool CountdownShowing();

    // The countdown, to be started as a routine of the caller's own component, so it ends with
    // the caller (and then restores the clock, see above).
    [[nodiscard]] engine::Routine Countdown();

protected:
    void Wake() override;
    void Start() override;

private:
    class Abandoned;

    static engine::Routine CountdownSteps(engine::Handle<AdPanelCounter> self);
    void ShowNumber(int number);
    void StartPulse();
    void EndPulse();
    void SetPanelShown(bool shown);

    engine::TweenHandle pulse_;
    engine::Vector3 numberScale_ = engine::Vector3::One();
};
