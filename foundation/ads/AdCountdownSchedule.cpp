/*
 * Runs the advert countdown on behalf of a scheduling component: a delayed call checks that an
 * advert has loaded and that the counter exists, then starts the counter's routine on that same
 * component.
 */
#include "foundation/ads/AdCountdownSchedule.h"

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/ads/AdmobController.h"

namespace Marrowgate::Controllers {

void ScheduleAdCountdown(engine::Component& scheduler) {
    scheduler.CallLater(std::string(showAdCountdownViewCall), adCountdownDelaySeconds,
                        [self = engine::Handle<engine::Component>(&scheduler)] {
                            // The closure holds a handle, so the call does nothing if the
                            // scheduler is gone by then.
                            if (engine::Component* host = self.Get()) {
                                ShowAdCountdownView(*host);
                            }
                        });
}

bool ShowAdCountdownView(engine::Component& scheduler) {
    const AdmobController* adverts = AdmobController::Instance();
    AdPanelCounter* counter = AdPanelCounter::Instance();
    if (adverts == nullptr || !adverts->IsInterstitialLoaded || counter == nullptr) {
        return false;
    }
    return scheduler.StartRoutine(counter->Countdown()).Running();
}

}  // namespace Marrowgate::Controllers
