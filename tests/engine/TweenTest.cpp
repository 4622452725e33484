/*
 * Checks tweens by stepping a runtime frame by frame and reading the result from a callback, a
 * transform or a sprite's colour. Each test builds its own Frames, starts its tweens on scene
 * objects, then steps a known number of frames, so the expected value follows from the frames
 * elapsed over the frames in the duration. Durations are multiples of Frames::kFrame or seconds
 * that fill whole frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

constexpr float kNear = 1e-4f;

TEST(Tween, ValueGoesFromStartToEndOverItsDurationAndThenCompletes) {
    Frames frames;
    auto& target = frames.runtime.Scenes().CreateObject("Target");
    std::vector<float> seen;
    bool completed = false;
    engine::TweenOptions options;
    options.onComplete = [&] { completed = true; };
    frames.runtime.Tweens().Value(
        target, 10.0f, 20.0f, 4 * Frames::kFrame, [&](float v) { seen.push_back(v); }, options);
    // Two steps more than the tween needs, so a callback after its end would show as a fifth
    // value. The four values are 12.5, 15, 17.5 and 20: the first call comes one frame in, not at
    // the start value.
    frames.Step(6);
    ASSERT_EQ(seen.size(), 4U);
    EXPECT_NEAR(seen[0], 12.5f, kNear);
    EXPECT_NEAR(seen[3], 20.0f, kNear);
    EXPECT_TRUE(completed);
    EXPECT_EQ(frames.runtime.Tweens().RunningCount(), 0U);
}

TEST(Tween, EndlessYoyoScalePulsesThereAndBack) {
    Frames frames;
    auto& target = frames.runtime.Scenes().CreateObject("Number");
    engine::TweenOptions pulse;
    // -1 repeats without end, which is why one tween is still running at the close of the test.
    pulse.loops = -1;
    pulse.loopMode = engine::LoopMode::Yoyo;
    frames.runtime.Tweens().Scale(target, {1.5f, 1.5f, 1.0f}, 0.5, pulse);
    frames.Step(30);
    EXPECT_NEAR(target.Transform().LocalScale().x, 1.5f, kNear);
    frames.Step(30);
    EXPECT_NEAR(target.Transform().LocalScale().x, 1.0f, kNear);
    // A leg of 0.5 s takes 30 frames: frame 30 is the far end, frame 60 the start again, and frame
    // 75 is halfway out on the third leg, 1 + 0.5 * 15 / 30 = 1.25.
    frames.Step(15);
    EXPECT_NEAR(target.Transform().LocalScale().x, 1.25f, kNear);
    EXPECT_EQ(frames.runtime.Tweens().RunningCount(), 1U);
}

TEST(Tween, RestartLoopsBeginAgainFromTheStart) {
    Frames frames;
    auto& target = frames.runtime.Scenes().CreateObject("Target");
    engine::TweenOptions twice;
    // Counts the repeats after the first run, so 1 gives two runs of two frames. Frame 3 is
    // halfway through the second run; frame 4 ends it at 2.0, where a yoyo would be back at 0.
    twice.loops = 1;
    frames.runtime.Tweens().Position(target, {2.0f, 0.0f, 0.0f}, 2 * Frames::kFrame, twice);
    frames.Step(3);
    EXPECT_NEAR(target.Transform().LocalPosition().x, 1.0f, kNear);
    frames.Step();
    EXPECT_NEAR(target.Transform().LocalPosition().x, 2.0f, kNear);
    frames.Step(3);
    EXPECT_EQ(frames.runtime.Tweens().RunningCount(), 0U);
}

TEST(Tween, OnTheRealClockRunsAtTimeScaleZeroAndOnTheGameClockDoesNot) {
    Frames frames;
    auto& real = frames.runtime.Scenes().CreateObject("Real");
    auto& game = frames.runtime.Scenes().CreateObject("Game");
    engine::TweenOptions onReal;
    onReal.clock = engine::ClockKind::Real;
    frames.runtime.Tweens().Position(real, {1.0f, 0.0f, 0.0f}, 0.1, onReal);
    frames.runtime.Tweens().Position(game, {1.0f, 0.0f, 0.0f}, 0.1);
    frames.runtime.Time().SetTimeScale(0.0);
    // More than the six frames that 0.1 s takes, so the real-clock tween has time to finish.
    frames.Step(10);
    EXPECT_NEAR(real.Transform().LocalPosition().x, 1.0f, kNear);
    EXPECT_NEAR(game.Transform().LocalPosition().x, 0.0f, kNear);
}

TEST(Tween, KilledStopsWhereItIsWithoutCompleting) {
    Frames frames;
    auto& target = frames.runtime.Scenes().CreateObject("Target");
    bool completed = false;
    engine::TweenOptions options;
    options.onComplete = [&] { completed = true; };
    auto handle =
        frames.runtime.Tweens().Position(target, {4.0f, 0.0f, 0.0f}, 4 * Frames::kFrame, options);
    frames.Step(2);
    // The target moves one unit a frame, so it must stay at 2.0, neither jumping to the end nor
    // returning to 0.
    handle.Kill();
    frames.Step(5);
    EXPECT_NEAR(target.Transform().LocalPosition().x, 2.0f, kNear);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.Alive());
}

TEST(Tween, DiesWithItsTargetAndWaitsWhileItIsInactive) {
    Frames frames;
    auto& parent = frames.runtime.Scenes().CreateObject("Parent");
    auto& target = parent.CreateChild("Target");
    auto handle = frames.runtime.Tweens().Position(target, {4.0f, 0.0f, 0.0f}, 4 * Frames::kFrame);
    frames.Step();
    parent.SetActive(false);
    // The frames spent inactive are not caught up later: the first active frame moves the target
    // from 1 to 2.
    frames.Step(10);
    EXPECT_NEAR(target.Transform().LocalPosition().x, 1.0f, kNear);
    parent.SetActive(true);
    frames.Step();
    EXPECT_NEAR(target.Transform().LocalPosition().x, 2.0f, kNear);
    parent.Destroy();
    frames.Step(2);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(frames.runtime.Tweens().RunningCount(), 0U);
}

TEST(Tween, AlphaFadesTheSpriteRenderer) {
    Frames frames;
    auto& target = frames.runtime.Scenes().CreateObject("Card");
    auto& renderer = target.AddComponent<engine::SpriteRenderer>();
    frames.runtime.Tweens().Alpha(target, 0.0f, 2 * Frames::kFrame);
    frames.Step();
    EXPECT_NEAR(renderer.GetColor().a, 0.5f, kNear);
    frames.Step();
    EXPECT_NEAR(renderer.GetColor().a, 0.0f, kNear);
}

}  // namespace
}  // namespace enginetest
