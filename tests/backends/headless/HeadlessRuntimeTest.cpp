/*
 * Checks the headless runtime from the outside: input aimed at objects by name, stepping by
 * frames, seconds or a condition, and text going to and from a UI layer. The tests build a runtime
 * of their own, fill its scene through Scenes(), drive it, and read the effect back from a
 * Tappable, a FakeUi or the frame counters. The last test covers the stepped clock without a
 * runtime.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/headless/SteppedClock.h"
#include "tests/backends/headless/Fixtures.h"

namespace headlesstest {
namespace {

using backends::headless::HeadlessRuntime;

TEST(HeadlessRuntime, TapByNamePressesAndReleasesAtTheObjectsScreenPointThroughTheRouting) {
    HeadlessRuntime runtime;
    auto& card = AddCard(runtime);
    ASSERT_TRUE(runtime.Tap("Card"));
    EXPECT_EQ(card.taps, 1);
    ASSERT_TRUE(runtime.Press("Card"));
    EXPECT_TRUE(card.held);
    ASSERT_TRUE(runtime.Release("Card"));
    // Press followed by Release counts as one more tap, since Tappable counts releases and not
    // presses.
    EXPECT_EQ(card.taps, 2);
}

TEST(HeadlessRuntime, InputOnAMissingOrUntouchableObjectFailsWithAReason) {
    HeadlessRuntime runtime;
    AddCard(runtime);
    runtime->Scenes().CreateObject("Plain");
    const auto missing = runtime.Tap("Nobody");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "no active object named \"Nobody\"");
    const auto plain = runtime.Tap("Plain");
    EXPECT_FALSE(plain);
    EXPECT_NE(plain.error.find("neither a UI rectangle nor a hit box"), std::string::npos);
    // With no UI layer installed, typed text has nowhere to go and the call reports failure.
    EXPECT_FALSE(runtime.TypeText("hello"));
}

TEST(HeadlessRuntime, StepUntilStopsWhenTheConditionHoldsOrAtTheBound) {
    HeadlessRuntime runtime;
    EXPECT_TRUE(runtime.StepUntil([&] { return runtime->Time().FrameCount() == 5; }, 10));
    EXPECT_EQ(runtime.FramesStepped(), 5U);
    // A condition that stays false uses up the whole bound: 5 frames so far plus 3 makes 8.
    EXPECT_FALSE(runtime.StepUntil([] { return false; }, 3));
    EXPECT_EQ(runtime.FramesStepped(), 8U);
}

TEST(HeadlessRuntime, StepSecondsCoversTheTimeInWholeFrames) {
    HeadlessRuntime runtime;
    runtime.StepSeconds(1.0);
    EXPECT_EQ(runtime.FramesStepped(), 60U);
    EXPECT_NEAR(runtime->Time().RealTime(), 1.0, 1e-9);
    runtime.SetFrameSeconds(0.1);
    runtime.StepSeconds(0.25);
    // A part frame is rounded up: 0.25 s at 0.1 s a frame is 2.5 frames, so 3 are stepped and 60
    // becomes 63.
    EXPECT_EQ(runtime.FramesStepped(), 63U);
}

TEST(HeadlessRuntime, LabelsAndTypingGoThroughTheUiLayer) {
    HeadlessRuntime runtime;
    // The runtime takes ownership of the layer; the reference stays usable while the runtime keeps
    // it.
    auto& ui = static_cast<FakeUi&>(runtime->Set<engine::UiLayer>(std::make_unique<FakeUi>()));
    ui.labels["Score"] = "3 - 1";
    runtime->Scenes().CreateObject("Score");
    EXPECT_EQ(runtime.LabelText("Score"), std::optional<std::string>("3 - 1"));
    EXPECT_EQ(runtime.LabelText("Nothing"), std::nullopt);
    ASSERT_TRUE(runtime.TypeText("Ana"));
    EXPECT_EQ(ui.typed, "Ana");
}

TEST(HeadlessRuntime, TwoRuntimesInOneProcessStepIndependently) {
    HeadlessRuntime first;
    HeadlessRuntime second;
    first.Step(3);
    second.Step();
    EXPECT_EQ(first->Time().FrameCount(), 3U);
    EXPECT_EQ(second->Time().FrameCount(), 1U);
    // Two runtimes can live side by side, but Current() names one: here the one both created and
    // stepped last.
    EXPECT_EQ(&engine::Runtime::Current(), &second.Runtime());
}

TEST(SteppedClock, FreeRunningFramesLastTheirFixedTime) {
    backends::headless::SteppedClock clock(0.02, 0.0);
    EXPECT_DOUBLE_EQ(clock.Tick(), 0.02);
    EXPECT_DOUBLE_EQ(clock.Tick(), 0.02);
    EXPECT_EQ(clock.Ticks(), 2U);
    // A negative frame time falls back to a sixtieth of a second, a negative speed to zero.
    backends::headless::SteppedClock fallback(-1.0, -3.0);
    EXPECT_DOUBLE_EQ(fallback.FrameSeconds(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(fallback.Speed(), 0.0);
}

}  // namespace
}  // namespace headlesstest
