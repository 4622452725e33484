#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace Marrowgate::Controllers {

// The match clock of a single-player table: the seconds played, shown on the table and kept in
// the saved match. CountSeconds ticks at once and then every second of game time (a frozen game
// clock stops it); a tick adds one second unless the advert countdown panel shows, writes the
// clock text and replaces "secondsPlayed" of an existing save. The tick that first sees
// gameFinished still counts and writes; the routine ends after it.
class MatchClock : public engine::Component {
public:
    static constexpr double TickSeconds = 1.0;

    int secondsPlayed = 0;
    bool gameFinished = false;
    // False on an online table: its match is not saved, and a paused single-player save keeps
    // its own seconds.
    bool writesSave = true;
    engine::Handle<engine::ui::Label> timeLabel;

    // For the table controller to start on its own component, so the clock ends with the table.
    [[nodiscard]] engine::Routine CountSeconds();
    // One tick (what the routine does each second).
    void Tick();

private:
    static engine::Routine TickSteps(engine::Handle<MatchClock> self);
};

}  // namespace Marrowgate::Controllers
