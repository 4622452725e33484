#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace Marrowgate::Controllers {

// The delayed call by which the tables and finish forms announce a full-screen advert: the
// scheduler's own operation "ShowAdCountdownView", 60 s of game time ahead (so the delay does
// not pass while the time scale is 0, and is dropped with the scheduler's object).
inline constexpr std::string_view showAdCountdownViewCall = "ShowAdCountdownView";
inline constexpr double adCountdownDelaySeconds = 60.0;

// Schedules "ShowAdCountdownView" on `scheduler`, which then runs ShowAdCountdownView below.
void ScheduleAdCountdown(engine::Component& scheduler);

// The body of a scheduler's "ShowAdCountdownView": when a full-screen advert has loaded in this
// run, starts the countdown as a routine of `scheduler`. Returns whether it started.
bool ShowAdCountdownView(engine::Component& scheduler);

}  // namespace Marrowgate::Controllers
