/*
 * Hands out a fixed frame length on each tick and, when paced, first sleeps until a deadline
 * counted from construction.
 */
#include "backends/headless/SteppedClock.h"

#include <algorithm>
#include <thread>

namespace backends::headless {

SteppedClock::SteppedClock(double frameSeconds, double speed)
    : frameSeconds_(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0),
      speed_(std::max(0.0, speed)),
      start_(std::chrono::steady_clock::now()) {}

double SteppedClock::Tick() {
    if (speed_ > 0.0) {
        // Derived from the tick count, so late wake-ups do not add up: at 1/60 s and speed 2, tick
        // 120 is due after 1 s.
        const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(ticks_) *
                                                                    frameSeconds_ / speed_));
        std::this_thread::sleep_until(due);
    }
    ++ticks_;
    return frameSeconds_;
}

}  // namespace backends::headless
