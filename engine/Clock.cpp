/*
 * Turns each frame's measured duration into capped real time and scaled game time.
 */
#include "engine/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Advance(double realSeconds) {
    // A 2 second stall adds 1/3 second of real time and, at scale 0.5, 1/6 of game time.
    const double frame = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
    unscaledDeltaTime_ = frame;
    deltaTime_ = frame * timeScale_;
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Clock::SetTimeScale(double scale) {
    timeScale_ = std::max(0.0, scale);
}

double Clock::TargetFrameSeconds() const {
    const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
    return 1.0 / static_cast<double>(rate);
}

}  // namespace engine
