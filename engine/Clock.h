#pragma once

#include <cstdint>

namespace engine {

// The two clocks of a runtime: the game clock (scaled by the time scale; 0 freezes it) and real
// time. Nothing else in the app reads the wall clock: the frame loop hands each frame's real
// duration to Advance, and every value here stays constant for the whole frame.
class Clock {
public:
    // A stall (a debugger, a slow disk, a suspended window) cannot jump a timer further.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
    static constexpr int kDefaultFrameRate = 60;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Starts a new frame that lasted `realSeconds` (capped at kMaxFrameSeconds, never negative).
    // Both clocks advance by the capped value, the game clock times the time scale.
    void Advance(double realSeconds);

    // Game seconds of this frame (real frame time × time scale).
    [[nodiscard]] double DeltaTime() const { return deltaTime_; }
    // Real seconds of this frame, unscaled.
    [[nodiscard]] double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game seconds since the runtime started, at this frame.
    [[nodiscard]] double GameTime() const { return gameTime_; }
    // Real seconds since the runtime started, at this frame.
    [[nodiscard]] double RealTime() const { return realTime_; }
    // Frames started so far; 0 before the first frame.
    [[nodiscard]] std::uint64_t FrameCount() const { return frameCount_; }

    // Takes effect from the next frame's delta on. Negative values are taken as 0.
    void SetTimeScale(double scale);
    [[nodiscard]] double TimeScale() const { return timeScale_; }

    // Frames per second the loop aims at; <= 0 means kDefaultFrameRate.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    // Seconds one frame should last at the target frame rate.
    [[nodiscard]] double TargetFrameSeconds() const;

private:
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double timeScale_ = 1.0;
    int targetFrameRate_ = -1;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
