/*
 * Checks that adverts installed into a runtime are driven by its steps and keep real time even
 * when game time is stopped. The test sets the time scale to zero, loads an advert, shows it and
 * lets it run out, recording the events on the way.
 */
#include "backends/ads/HouseAdInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace backends::ads {
namespace {

// Drops the tap callback it is given, so here an advert can close only by running out of time.
struct CountingScreen final : HouseAdPresenter {
    bool fullScreen = false;
    void SetBannerVisible(bool) override {}
    void OpenFullScreen(std::function<void()>) override { fullScreen = true; }
    void CloseFullScreen() override { fullScreen = false; }
};

TEST(HouseAdInstaller, AdvertsMoveOnByRealTimeWhileTheGameClockStands) {
    engine::Runtime runtime(1);
    auto screen = std::make_shared<CountingScreen>();
    InstallHouseAdverts(runtime, screen, HouseAdOptions{1.0, 3.0});
    runtime.Time().SetTimeScale(0.0);

    std::vector<std::string> events;
    auto ad = runtime.Find<platform::AdNetwork>()->CreateInterstitial("house-full");
    ad->SetEvents(platform::InterstitialAdEvents{[&] { events.push_back("loaded"); },
                                                 {},
                                                 [&] { events.push_back("opening"); },
                                                 [&] { events.push_back("closed"); },
                                                 {}});
    ad->Load();
    // One second of loading takes 60 frames; the extra frame leaves room for rounding in the
    // summed steps.
    for (int frame = 0; frame < 61 && !ad->IsLoaded(); ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    ASSERT_TRUE(ad->IsLoaded());
    EXPECT_EQ(runtime.Time().GameTime(), 0.0);

    ad->Show();
    for (int frame = 0; frame < 3 * 60 + 2 && screen->fullScreen; ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(screen->fullScreen);
    // One more step lets a closed event that is still waiting reach its handler.
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

}  // namespace
}  // namespace backends::ads
