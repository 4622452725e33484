/*
 * Drives the advert countdown and the banner handling against a fake ad network in a headless
 * runtime. The Menu scene creates the AdmobController and the countdown panel, which both outlive
 * it, and the Game scene supplies the host that the countdown runs on. A typical test starts the
 * network, reports an advert as loaded, enters the game, steps time and then checks the time
 * scale, the panel and what the fake recorded. The recurring concern is that the game clock,
 * stopped for the countdown, runs again however the countdown or the advert ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeAdNetwork.h"
#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ads/AdCountdownSchedule.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AdvertEvents.h"

namespace {

using Marrowgate::Controllers::AdmobController;
using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::GameEvents::HideBannerEvent;
using zumbra::testing::FakeAdNetwork;

// The table's part: a component that schedules and hosts the countdown.
class CountdownHost : public engine::Component {};

engine::ui::Label& AddLabel(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::ui::RectTransform>();
    return object.AddComponent<engine::ui::Label>();
}

void BuildMenu(engine::Scene& scene) {
    scene.CreateObject("Adverts").AddComponent<AdmobController>();
    // The counter sits on the parent of the panel it shows and hides, so it stays active while the
    // panel is off.
    engine::GameObject& holder = scene.CreateObject("AdPanel");
    auto& counter = holder.AddComponent<AdPanelCounter>();
    engine::GameObject& panel = holder.CreateChild("Panel");
    panel.AddComponent<engine::ui::RectTransform>();
    counter.counterTXT = &AddLabel(panel, "Counter");
    counter.mainTitleTXT = &AddLabel(panel, "Title");
    counter.panel = &panel;
    panel.SetActive(false);
}

void BuildGame(engine::Scene& scene) {
    scene.CreateObject("Table").AddComponent<CountdownHost>();
}

class AdvertTest : public ::testing::Test {
protected:
    AdvertTest() {
        // The fake has to be in place before the menu loads, because loading it creates the
        // controller that starts the network.
        network = &static_cast<FakeAdNetwork&>(
            runtime->Set<platform::AdNetwork>(std::make_unique<FakeAdNetwork>()));
        runtime->Scenes().Register("Menu", BuildMenu);
        runtime->Scenes().Register("Game", BuildGame);
        runtime.LoadScene("Menu");
    }

    // The fake reports nothing until told to. The step lets the controller act on the report,
    // after which one banner and one interstitial have been requested.
    void StartNetwork() {
        network->onInitialized();
        runtime.Step();
    }
    // Call StartNetwork first: until then no interstitial has been requested, and back() on an
    // empty vector is undefined.
    void AdvertLoaded() {
        network->interstitials.back()->FireLoaded();
        runtime.Step();
    }
    CountdownHost& Host() { return *runtime.Find("Table")->GetComponent<CountdownHost>(); }
    AdPanelCounter& Counter() { return *AdPanelCounter::Instance(); }
    AdmobController& Adverts() { return *AdmobController::Instance(); }
    // The panel object survives scene changes, so a null result from Find means that it is
    // switched off, not that it is gone.
    [[nodiscard]] bool PanelShown() { return runtime.Find("Panel") != nullptr; }
    [[nodiscard]] std::string Number() { return Counter().counterTXT->Text(); }
    [[nodiscard]] double TimeScale() { return runtime->Time().TimeScale(); }

    // Steps real time in 1/60 s frames until `seconds` have passed since `start`.
    void StepToRealTime(double start, double seconds) {
        // The loop can pass its mark by up to one frame, about 0.017 s, so marks near a whole
        // second need more room than that.
        while (runtime->Time().RealTime() < start + seconds) {
            runtime.Step();
        }
    }

    backends::headless::HeadlessRuntime runtime;
    // Borrowed pointer: the runtime owns the fake through the unique_ptr given to Set.
    FakeAdNetwork* network = nullptr;
};

TEST_F(AdvertTest, CountdownShowsThreeTwoOneOnTheRealClockWhileTheGameClockStandsStill) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    ASSERT_EQ(Counter().mainTitleTXT->Text(), "Showing Ad in");

    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_TRUE(AdPanelCounter::CountdownShowing());
    EXPECT_TRUE(PanelShown());
    const double start = runtime->Time().RealTime();
    // The game time is read after one step at scale 0, so the later comparisons start from a clock
    // that already stands still.
    runtime.Step();
    const double frozenGameTime = runtime->Time().GameTime();

    struct Mark {
        double at;
        const char* number;
        std::size_t pulses;
    };
    // The marks lie 0.02 s either side of each change of number. No tween runs under the first
    // "3"; one runs under "2" and one under "1", started by the change.
    for (const Mark& mark : {Mark{0.5, "3", 0}, Mark{0.98, "3", 0}, Mark{1.02, "2", 1},
                             Mark{1.98, "2", 1}, Mark{2.02, "1", 1}, Mark{2.98, "1", 1}}) {
        SCOPED_TRACE(mark.at);
        StepToRealTime(start, mark.at);
        EXPECT_EQ(Number(), mark.number);
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(Counter().isCounterShown);
        EXPECT_EQ(runtime->Tweens().RunningCount(), mark.pulses);
        EXPECT_DOUBLE_EQ(runtime->Time().GameTime(), frozenGameTime);
    }
    // After three seconds the panel closes and the interstitial is shown once.
    StepToRealTime(start, 3.02);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AdPanelCounter::CountdownShowing());
    EXPECT_EQ(runtime->Tweens().RunningCount(), 0U);
    ASSERT_EQ(network->interstitials.back()->shows, 1);

    runtime.Step();
    EXPECT_TRUE(Adverts().IsShowing);
    // The end of the countdown does not start the clock; it stays at 0 while the advert is open,
    // until the closing report has been handled.
    EXPECT_EQ(TimeScale(), 0.0);
    network->interstitials.back()->FireClosed();
    runtime.Step();
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(Adverts().IsShowing);
    // Closing an advert makes the controller request the next one, hence the second interstitial.
    EXPECT_EQ(network->interstitials.size(), 2U);
}

TEST_F(AdvertTest, LeavingTheTableMidCountdownRestoresTheClockAndHidesThePanel) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    const double start = runtime->Time().RealTime();
    StepToRealTime(start, 1.5);
    ASSERT_EQ(Number(), "2");

    // Leaving the scene destroys the host in mid-count. The clock, the panel and the running tween
    // must all be put back, and the loaded advert must not open.
    runtime.LoadScene("Menu");
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(Counter().isCounterShown);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(runtime->Tweens().RunningCount(), 0U);
    EXPECT_EQ(network->interstitials.back()->shows, 0);
}

TEST_F(AdvertTest, HostMadeInactiveMidCountdownRestoresTheClock) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    runtime.Step(10);
    // No step follows, so the clock and the panel have to be restored within SetActive itself.
    Host().Owner().SetActive(false);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(Counter().isCounterShown);
    EXPECT_FALSE(PanelShown());
}

TEST_F(AdvertTest, CountdownEndingWithNoAdvertControllerOnTheBusRestoresTheClock) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    // With the controller disabled, nobody answers the request to show the advert when the count
    // ends, so no closing report will ever start the clock again. The countdown has to do it.
    Adverts().SetEnabled(false);
    runtime.StepSeconds(3.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0);
}

TEST_F(AdvertTest, CountdownStartedWhileOneShowsDoesNothing) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    const double start = runtime->Time().RealTime();
    StepToRealTime(start, 1.5);
    // If this call restarted the count, the number would return to "3" and the end would move from
    // 3 s to about 4.5 s. Instead the panel is gone at 3.1 s and the advert has been shown once.
    Marrowgate::Controllers::ShowAdCountdownView(Host());
    EXPECT_EQ(Number(), "2");
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_TRUE(Counter().isCounterShown);
    StepToRealTime(start, 3.1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(network->interstitials.back()->shows, 1);
}

TEST_F(AdvertTest, AdvertThatFailsToOpenCountsAsClosed) {
    StartNetwork();
    AdvertLoaded();
    // The fake refuses to open, so no closing report can be waited for. The controller must start
    // the clock and load a replacement, which is the second interstitial with its single load.
    network->interstitials.back()->failToShow = true;
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    runtime.StepSeconds(3.2);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(Adverts().IsShowing);
    EXPECT_EQ(network->interstitials.size(), 2U);
    EXPECT_EQ(network->interstitials.back()->loads, 1);
}

TEST_F(AdvertTest, CountdownEndingBeforeTheNextAdvertLoadedRestoresTheClockAndLoadsAgain) {
    StartNetwork();
    AdvertLoaded();
    // The controller has already heard that the advert loaded, so the countdown starts as usual;
    // the advert turns out to be missing only when the count ends.
    network->interstitials.back()->loaded = false;
    runtime.LoadScene("Game");
    ASSERT_TRUE(Marrowgate::Controllers::ShowAdCountdownView(Host()));
    runtime.StepSeconds(3.2);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_TRUE(runtime.LogContains("Show Interstitial: False"));
    EXPECT_EQ(network->interstitials.size(), 2U);
    EXPECT_TRUE(Adverts().IsInterstitialLoaded);
}

TEST_F(AdvertTest, NoAdvertEverLoadedMeansNoCountdownAndARunningClock) {
    StartNetwork();
    runtime.LoadScene("Game");
    Marrowgate::Controllers::ScheduleAdCountdown(Host());
    // This goes past the 60 s delay, so a call still waiting or a panel opened by it would show up
    // here.
    runtime.StepSeconds(61.0);
    EXPECT_FALSE(Host().CallPending(Marrowgate::Controllers::showAdCountdownViewCall));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Counter().isCounterShown);
    EXPECT_EQ(TimeScale(), 1.0);
}

TEST_F(AdvertTest, ScheduledCountdownStartsAfterSixtyGameSecondsThatDoNotPassAtTimeScaleZero) {
    StartNetwork();
    AdvertLoaded();
    runtime.LoadScene("Game");
    Marrowgate::Controllers::ScheduleAdCountdown(Host());
    runtime->Time().SetTimeScale(0.0);
    // Two minutes at scale 0 add nothing to the 60 s wait. The 59 s that follow are still too few,
    // and 1.1 s more makes 60.1, which opens the panel.
    runtime.StepSeconds(120.0);
    EXPECT_FALSE(PanelShown());
    runtime->Time().SetTimeScale(1.0);
    runtime.StepSeconds(59.0);
    EXPECT_FALSE(PanelShown());
    runtime.StepSeconds(1.1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 0.0);
}

TEST_F(AdvertTest, BannerThatLoadsWhileTheTableIsActiveIsDestroyedNeverShown) {
    StartNetwork();
    ASSERT_EQ(network->banners.size(), 1U);
    runtime.LoadScene("Game");
    // The banner was requested in the menu but arrives once the table is open, where it must not
    // appear over the game.
    network->banners[0]->FireLoaded();
    runtime.Step();
    EXPECT_TRUE(network->banners[0]->destroyed);
    EXPECT_FALSE(network->banners[0]->shown);
    EXPECT_FALSE(Adverts().HasBanner());
}

TEST_F(AdvertTest, BannerLoadedInTheMenuShowsAndANewRequestReplacesIt) {
    StartNetwork();
    network->banners[0]->FireLoaded();
    runtime.Step();
    EXPECT_TRUE(network->banners[0]->shown);

    // A notification of the old banner already on its way when it is replaced is dropped.
    network->banners[0]->FireLoaded();
    Adverts().RequestBanner();
    EXPECT_TRUE(network->banners[0]->destroyed);
    ASSERT_EQ(network->banners.size(), 2U);
    runtime.Step();
    // Had the old banner's report been taken for the new one's, the second banner would be shown
    // here without having loaded.
    EXPECT_FALSE(network->banners[1]->shown);

    Adverts().DestroyBanner();
    // The second call finds no banner left and must cope with that.
    Adverts().DestroyBanner();
    EXPECT_TRUE(network->banners[1]->destroyed);
    EXPECT_FALSE(Adverts().HasBanner());
}

TEST_F(AdvertTest, HideBannerBeforeTheNetworkStartedDoesNothing) {
    // No banner exists yet at this point; the same event hides the banner once the network has
    // started.
    EXPECT_NO_THROW(runtime->Get<EventManager>().Raise(HideBannerEvent()));
    EXPECT_TRUE(network->banners.empty());
    StartNetwork();
    runtime->Get<EventManager>().Raise(HideBannerEvent());
    EXPECT_TRUE(network->banners[0]->hidden);
}

TEST_F(AdvertTest, LaterControllersRemoveThemselvesAndStartNoNetwork) {
    AdmobController* first = AdmobController::Instance();
    AdPanelCounter* panel = AdPanelCounter::Instance();
    runtime.LoadScene("Game");
    // This builds the menu a second time while the first controller and counter are still alive.
    // Both new controllers log their "Instance" line, but only the first one stays and initializes
    // the network.
    runtime.LoadScene("Menu");
    runtime.Step();
    EXPECT_EQ(AdmobController::Instance(), first);
    EXPECT_EQ(AdPanelCounter::Instance(), panel);
    EXPECT_EQ(network->initializations, 1);
    EXPECT_EQ(runtime.Log().Count("Instance: Adverts"), 2U);
    EXPECT_EQ(runtime.Log().Count("Initialize Admob"), 1U);
}

}  // namespace
