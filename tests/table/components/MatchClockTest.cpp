/*
 * Runs the CountSeconds routine on a host and steps game time to see when it counts, when it
 * pauses and when it ends. The fixture adds a clock, its label and an advert panel while the scene
 * is built, then installs an in-memory preferences store before any test starts the routine. Each
 * tick raises secondsPlayed, and the tests follow it into the label text and into the saved match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ads/AdPanelCounter.h"
#include "platform/MemoryPreferencesStore.h"
#include "table/clock/MatchClock.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

using Marrowgate::Controllers::MatchClock;

class Clock : public ::testing::Test {
protected:
    Clock()
        : fixture({}, [this](engine::Scene& scene) {
              auto& object = scene.CreateObject("Clock");
              auto& label = object.CreateChild("TimeLabel").AddComponent<engine::ui::Label>();
              clock = &object.AddComponent<MatchClock>();
              clock->timeLabel = &label;
              scene.CreateObject("AdPanel").AddComponent<AdPanelCounter>();
          }) {
        auto memory = std::make_unique<platform::MemoryPreferencesStore>();
        // The raw pointer is taken before ownership moves to the runtime. It stays usable because
        // the runtime lives in the fixture.
        preferences = memory.get();
        fixture.runtime->Set<platform::PreferencesStore>(std::move(memory));
    }

    void Start() { fixture.Controller().StartRoutine(clock->CountSeconds()); }
    std::string Text() { return clock->timeLabel->Text(); }
    void Seconds(double seconds) { fixture.runtime.StepSeconds(seconds); }

    // Set by the scene build inside the fixture's construction, so declared before it.
    engine::Handle<MatchClock> clock;
    TableFixture fixture;
    platform::MemoryPreferencesStore* preferences = nullptr;
};

TEST_F(Clock, TicksAtOnceThenEverySecondOfGameTime) {
    Start();
    EXPECT_EQ(clock->secondsPlayed, 1);
    EXPECT_EQ(Text(), "1s ");
    // The first tick came at the start, so 58 more seconds make 59.
    Seconds(58.0);
    EXPECT_EQ(Text(), "59s ");
    Seconds(1.0);
    EXPECT_EQ(Text(), "1m 0s ");
}

TEST_F(Clock, StandsStillWhileTheAdvertCountdownShowsOrTheClockIsFrozen) {
    Start();
    AdPanelCounter::Instance()->isCounterShown = true;
    Seconds(3.0);
    EXPECT_EQ(clock->secondsPlayed, 1);
    AdPanelCounter::Instance()->isCounterShown = false;
    fixture.runtime->Time().SetTimeScale(0.0);
    Seconds(5.0);
    EXPECT_EQ(clock->secondsPlayed, 1);
    fixture.runtime->Time().SetTimeScale(1.0);
    // Neither pause is made up for later: 1 tick at the start plus 2 seconds of running time give
    // 3.
    Seconds(2.0);
    EXPECT_EQ(clock->secondsPlayed, 3);
}

TEST_F(Clock, TheTickThatSeesTheEndStillCountsAndIsTheLast) {
    Start();
    clock->gameFinished = true;
    Seconds(5.0);
    // The start counted 1. The next tick counts 2, sees the flag and ends the routine, so the
    // remaining four seconds add nothing.
    EXPECT_EQ(clock->secondsPlayed, 2);
}

TEST_F(Clock, KeepsTheSavedMatchsSecondsUpToDate) {
    preferences->SetString("singlePlayer", R"({"turn":true,"secondsPlayed":0,"game":1})");
    clock->secondsPlayed = 40;
    Start();
    Seconds(2.0);
    // Counting resumes from the preset 40: 41 at once, then 43 after two seconds. The write also
    // moves secondsPlayed to the end of the object and leaves the other keys in their order.
    EXPECT_EQ(preferences->GetString("singlePlayer"),
              R"({"turn":true,"game":1,"secondsPlayed":43})");
}

TEST_F(Clock, EndsWithItsHost) {
    fixture.routineHost->StartRoutine(clock->CountSeconds());
    // Only the tick made at the start remains, because the routine dies with the object that hosts
    // it.
    fixture.routineHost->Owner().Destroy();
    Seconds(3.0);
    EXPECT_EQ(clock->secondsPlayed, 1);
}

}  // namespace
}  // namespace tabletest
