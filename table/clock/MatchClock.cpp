/*
 * Counts the seconds of a match from a routine that holds only a handle to the clock; the handle
 * is looked up again after each wait, so the routine ends when the clock is gone.
 */
#include "table/clock/MatchClock.h"

#include "engine/Runtime.h"
#include "foundation/ads/AdPanelCounter.h"
#include "table/rules/MatchClock.h"
#include "table/storage/SavedMatchStore.h"

namespace Marrowgate::Controllers {

engine::Routine MatchClock::CountSeconds() {
    return TickSteps(engine::Handle<MatchClock>(this));
}

void MatchClock::Tick() {
    const AdPanelCounter* counter = AdPanelCounter::Instance();
    // Without a panel counter the second counts. While the panel shows, only the addition is
    // skipped; the label and the save are still written.
    if (counter == nullptr || !counter->isCounterShown) {
        ++secondsPlayed;
    }
    if (engine::ui::Label* label = timeLabel.Get()) {
        label->SetText(zumbra::rules::GetTimeBySecons(secondsPlayed));
    }
    if (writesSave) {
        SavedMatchStore(GetRuntime()).ReplaceSecondsPlayed(secondsPlayed);
    }
}

engine::Routine MatchClock::TickSteps(engine::Handle<MatchClock> self) {
    for (MatchClock* clock = self.Get(); clock != nullptr; clock = self.Get()) {
        const bool last = clock->gameFinished;
        clock->Tick();
        if (last) {
            co_return;
        }
        co_await engine::WaitGameSeconds(TickSeconds);
    }
}

}  // namespace Marrowgate::Controllers
