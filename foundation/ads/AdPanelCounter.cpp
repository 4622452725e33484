/*
 * Runs the countdown before an advert as a coroutine that stops the game clock and waits in real
 * time. Countdown() only wraps the panel in a handle; CountdownSteps does the work and looks the
 * panel up again after each wait, since it may be gone by then. A guard living in the coroutine
 * undoes the pause unless the last step hands the clock to a listener of ShowInterstitialEvent.
 * The guard must therefore exist before the clock stops, and may be released only after the event
 * is raised.
 */
#include "foundation/ads/AdPanelCounter.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/helpers/KeptInstance.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/texts/StaticTexts.h"

using Marrowgate::Helpers::KeptInstance;

// Ends a countdown that did not reach its last step. It holds the runtime rather than the panel,
// so the clock is restored even when the panel itself is gone.
class AdPanelCounter::Abandoned {
public:
    Abandoned(engine::Runtime& runtime, engine::Handle<AdPanelCounter> counter)
        : runtime_(&runtime), counter_(std::move(counter)) {}
    Abandoned(const Abandoned&) = delete;
    Abandoned& operator=(const Abandoned&) = delete;
    ~Abandoned() {
        if (finished_) {
            return;
        }
        if (AdPanelCounter* counter = counter_.Get()) {
            counter->isCounterShown = false;
            counter->EndPulse();
            counter->SetPanelShown(false);
        }
        runtime_->Time().SetTimeScale(1.0);
    }

    void Finished() { finished_ = true; }

private:
    engine::Runtime* runtime_;
    engine::Handle<AdPanelCounter> counter_;
    bool finished_ = false;
};

AdPanelCounter* AdPanelCounter::Instance() {
    return KeptInstance<AdPanelCounter>::Find();
}

bool AdPanelCounter::CountdownShowing() {
    const AdPanelCounter* counter = Instance();
    return counter != nullptr && counter->isCounterShown;
}

void AdPanelCounter::Wake() {
    KeptInstance<AdPanelCounter>::ClaimLogged(*this);
}

void AdPanelCounter::Start() {
    engine::ui::Label* title = mainTitleTXT.Get();
    if (title == nullptr) {
        return;
    }
    // The title is set once, from the kept StaticValues if there is one, otherwise from a
    // default-made StaticTexts.
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    title->SetText(values != nullptr
                       ? values->GetAdCounterPanelMainText()
                       : Marrowgate::Helpers::StaticTexts().GetAdCounterPanelMainText());
}

engine::Routine AdPanelCounter::Countdown() {
    return CountdownSteps(engine::Handle<AdPanelCounter>(this));
}

engine::Routine AdPanelCounter::CountdownSteps(engine::Handle<AdPanelCounter> self) {
    AdPanelCounter* counter = self.Get();
    // This exit comes before the guard is made, so a second countdown cannot restart the clock
    // under the one already showing.
    if (counter == nullptr || counter->isCounterShown) {
        co_return;
    }
    engine::Runtime& runtime = counter->GetRuntime();
    Abandoned guard(runtime, self);

    runtime.Time().SetTimeScale(0.0);
    counter->counter = startCount;
    counter->ShowNumber(startCount);
    counter->SetPanelShown(true);
    counter->isCounterShown = true;

    // The first number, 3, is already on the label, so each pass waits first and then shows the
    // next: 2 after one second, 1 after two, 0 after three. The 0 is followed at once by the
    // hiding of the panel. During a wait the counter field is one ahead of the label.
    for (int number = startCount - 1; number >= 0; --number) {
        counter->counter = number;
        co_await engine::WaitRealSeconds(stepSeconds);
        counter = self.Get();
        if (counter == nullptr) {
            co_return;
        }
        counter->ShowNumber(number);
        if (number == startCount - 1) {
            counter->StartPulse();
        }
    }

    counter->isCounterShown = false;
    using Marrowgate::EventManagement::GameEvents::ShowInterstitialEvent;
    auto& bus = runtime.Get<Marrowgate::EventManagement::EventManager>();
    // Without an advert controller on the bus nobody would set the clock going again.
    const bool advertSideListens = bus.HasEntry<ShowInterstitialEvent>();
    bus.Raise(ShowInterstitialEvent());
    // The handle is read again because listeners ran during Raise and may have removed the panel.
    if ((counter = self.Get()) != nullptr) {
        counter->EndPulse();
        counter->SetPanelShown(false);
    }
    // From here the advert side owns the time scale: the advert's closing (or its absence)
    // sets it back to 1.
    if (advertSideListens) {
        guard.Finished();
    }
}

void AdPanelCounter::ShowNumber(int number) {
    if (engine::ui::Label* label = counterTXT.Get()) {
        label->SetText(std::to_string(number));
    }
}

// One pulse per countdown, on real time: the game clock stands still while it runs.
void AdPanelCounter::StartPulse() {
    engine::ui::Label* label = counterTXT.Get();
    if (label == nullptr) {
        return;
    }
    // Ending an earlier pulse first puts the label back to its normal size; otherwise the scale
    // saved below could be one caught in mid-pulse.
    EndPulse();
    engine::Transform& transform = label->Owner().Transform();
    numberScale_ = transform.LocalScale();
    engine::TweenOptions options;
    options.clock = engine::ClockKind::Real;
    options.loops = -1;
    options.loopMode = engine::LoopMode::Yoyo;
    pulse_ = GetRuntime().Tweens().Scale(label->Owner(), numberScale_ * pulseScale, pulseSeconds,
                                         options);
}

void AdPanelCounter::EndPulse() {
    if (!pulse_.Alive()) {
        return;
    }
    pulse_.Kill();
    // The tween may stop at any size between 1 and 1.5 times the normal one, so the saved scale is
    // put back explicitly.
    if (engine::ui::Label* label = counterTXT.Get()) {
        label->Owner().Transform().SetLocalScale(numberScale_);
    }
}

void AdPanelCounter::SetPanelShown(bool shown) {
    if (engine::GameObject* object = panel.Get()) {
        object->SetActive(shown);
    }
}
