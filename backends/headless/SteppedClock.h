#pragma once

#include <chrono>
#include <cstdint>

namespace backends::headless {

// The headless frame clock: every frame lasts the same `frameSeconds`. With speed 0 frames run
// as fast as the machine allows (unit tests); with speed F > 0 they are paced so that F seconds
// of frames pass per real second (runs against a real server, where latency is real).
class SteppedClock {
public:
    SteppedClock(double frameSeconds, double speed);

    // The duration of the next frame; when paced, first waits until that frame is due.
    double Tick();

    [[nodiscard]] double FrameSeconds() const { return frameSeconds_; }
    [[nodiscard]] double Speed() const { return speed_; }
    [[nodiscard]] std::uint64_t Ticks() const { return ticks_; }

private:
    double frameSeconds_;
    double speed_;
    std::uint64_t ticks_ = 0;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace backends::headless
