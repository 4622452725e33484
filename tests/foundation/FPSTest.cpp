/*
 * Checks the frame-time overlay's text and that a single overlay survives when two are created.
 */
#include "foundation/ui/FPS.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"

namespace {

// Before a frame has run the rate must read 0, not a division by zero. After 600 steps the
// smoothed value has settled: 1000 / 60 gives 16.7 ms.
TEST(FPS, ShowsTheSmoothedFrameTimeAndNoInfinityBeforeAnyFrame) {
    backends::headless::HeadlessRuntime runtime;
    auto& fps = runtime->Scenes().CreateObject("FPS").AddComponent<FPS>();
    EXPECT_EQ(fps.Text(), "0.0 ms (0 fps)");

    runtime.Step(600);
    EXPECT_EQ(fps.Text(), "16.7 ms (60 fps)");
    EXPECT_EQ(runtime->Time().TargetFrameRate(), 60);
}

// The first overlay is stepped before the second exists, so it already holds the instance.
TEST(FPS, SecondOverlayRemovesItselfWhenItStarts) {
    backends::headless::HeadlessRuntime runtime;
    runtime->Scenes().CreateObject("First").AddComponent<FPS>();
    runtime.Step();
    runtime->Scenes().CreateObject("Second").AddComponent<FPS>();
    runtime.Step(2);
    EXPECT_EQ(FPS::Instance()->Owner().Name(), "First");
    EXPECT_EQ(runtime.Find("Second"), nullptr);
}

}  // namespace
