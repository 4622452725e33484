/*
 * Checks calls scheduled on a component by name and delay: when they fire, how a name is cancelled
 * and which clock they follow. A component on a fresh object does the scheduling, and the tests
 * then step a counted number of frames. The counts rest on 60 frames to a game second at time
 * scale 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

struct Host : engine::Component {};

TEST(DelayedCalls, SeveralOfOneNameEachFireOnTheGameClock) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    std::string trace;
    host.CallLater("ShowAdCountdownView", 0.5, [&] { trace += "a"; });
    host.CallLater("ShowAdCountdownView", 1.0, [&] { trace += "b"; });
    // 0.5 s falls due in frame 30, so 29 frames must leave both calls waiting; the second, at 1.0
    // s, needs 30 frames more.
    frames.Step(29);
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(host.CallPending("ShowAdCountdownView"));
    frames.Step();
    EXPECT_EQ(trace, "a");
    frames.Step(30);
    EXPECT_EQ(trace, "ab");
    EXPECT_FALSE(host.CallPending("ShowAdCountdownView"));
}

TEST(DelayedCalls, CancelByNameRemovesEveryPendingCallOfThatNameOnly) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    std::string trace;
    host.CallLater("Tick", 0.1, [&] { trace += "t"; });
    host.CallLater("Tick", 0.2, [&] { trace += "t"; });
    host.CallLater("Other", 0.1, [&] { trace += "o"; });
    host.CancelCalls("Tick");
    EXPECT_FALSE(host.CallPending("Tick"));
    // The longest delay, 0.2 s, is 12 frames, so a Tick that survived the cancel would be in the
    // trace after 20.
    frames.Step(20);
    EXPECT_EQ(trace, "o");
}

TEST(DelayedCalls, DoNotPassWhileTheTimeScaleIsZero) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    bool fired = false;
    host.CallLater("Later", 0.1, [&] { fired = true; });
    frames.runtime.Time().SetTimeScale(0.0);
    frames.Step(60);
    EXPECT_FALSE(fired);
    frames.runtime.Time().SetTimeScale(1.0);
    // The 60 frames at scale zero count for nothing, so all of the 0.1 s, 6 frames, is still to
    // pass; 7 frames cover it.
    frames.Step(7);
    EXPECT_TRUE(fired);
}

TEST(DelayedCalls, ZeroDelayFiresInTheNextFrameNotTheOneItWasAskedIn) {
    struct Asker : engine::Component {
        std::uint64_t* firedIn = nullptr;
        bool asked = false;
        void Update() override {
            if (!asked) {
                asked = true;
                CallLater("Now", 0.0, [this] { *firedIn = GetRuntime().Time().FrameCount(); });
            }
        }
    };
    Frames frames;
    std::uint64_t firedIn = 0;
    frames.runtime.Scenes().CreateObject("Host").AddComponent<Asker>().firedIn = &firedIn;
    frames.Step(3);
    // The call is asked for in the Update of frame 1, so it fires in frame 2, not later in frame
    // 1.
    EXPECT_EQ(firedIn, 2U);
}

TEST(DelayedCalls, ACallMayScheduleAnotherOfItsName) {
    Frames frames;
    auto& host = frames.runtime.Scenes().CreateObject("Host").AddComponent<Host>();
    int fired = 0;
    // The lambda schedules the std::function that holds it, hence the capture by reference; the
    // variable must outlive the pending calls.
    std::function<void()> again = [&] {
        if (++fired < 3) {
            host.CallLater("Again", 0.0, again);
        }
    };
    host.CallLater("Again", 0.0, again);
    // Three calls at one per frame leave frames to spare, in which a fourth would show.
    frames.Step(5);
    EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace enginetest
