/*
 * Checks the house advert network against a recording screen, with time passed in by hand through
 * Advance. Calls on an advert change the screen and its state at once, while events reach their
 * handlers from within Advance; that is why many tests call Advance(0.0) just to collect them. The
 * fixture keeps one event list for the adverts it creates, so the order of events across several
 * adverts can be compared too.
 */
#include "backends/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backends::ads {
namespace {

// Stands in for the screen and keeps the tap callback, so a test can play the user's tap, even
// after the advert has closed.
struct ScreenRecord final : HouseAdPresenter {
    bool banner = false;
    bool fullScreen = false;
    int opens = 0;
    std::function<void()> tap;

    void SetBannerVisible(bool visible) override { banner = visible; }
    void OpenFullScreen(std::function<void()> onTap) override {
        fullScreen = true;
        ++opens;
        tap = std::move(onTap);
    }
    void CloseFullScreen() override { fullScreen = false; }
};

class HouseAds : public ::testing::Test {
protected:
    // Creates an advert whose events are written to the shared list as text, with the error
    // message appended for failures.
    std::unique_ptr<platform::InterstitialAd> Interstitial(std::string unit = "house-full") {
        auto ad = network.CreateInterstitial(unit);
        ad->SetEvents(platform::InterstitialAdEvents{
            [this] { events.push_back("loaded"); },
            [this](const platform::AdError& e) { events.push_back("failedToLoad " + e.message); },
            [this] { events.push_back("opening"); },
            [this] { events.push_back("closed"); },
            [this](const platform::AdError& e) { events.push_back("failedToShow " + e.message); },
        });
        return ad;
    }

    // Takes an advert through its one second of loading and clears the list, so a test starts with
    // only what happens afterwards. This also drops events recorded for other adverts.
    std::unique_ptr<platform::InterstitialAd> LoadedInterstitial() {
        auto ad = Interstitial();
        ad->Load();
        network.Advance(1.0);
        events.clear();
        return ad;
    }

    // Must stay declared before the network, which is initialised from it.
    std::shared_ptr<ScreenRecord> screen = std::make_shared<ScreenRecord>();
    // Loading takes 1 second and an open advert stays for 5.
    HouseAdNetwork network{screen, HouseAdOptions{1.0, 5.0}};
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(HouseAds, InitializedNotificationComesFromTheNextAdvance) {
    bool ready = false;
    network.Initialize([&] { ready = true; });
    EXPECT_FALSE(ready);
    network.Advance(0.0);
    EXPECT_TRUE(ready);
}

TEST_F(HouseAds, FullScreenAdvertLoadsAfterTheDelayInRealTime) {
    auto ad = Interstitial();
    ad->Load();
    // 59 frames of 1/60 second stay just short of the one-second delay, and the 60th completes it.
    for (int frame = 0; frame < 59; ++frame) {
        network.Advance(1.0 / 60.0);
    }
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(events.empty());
    network.Advance(1.0 / 60.0);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(HouseAds, OpenAdvertTakesTheScreenAndClosesAfterItsTime) {
    auto ad = LoadedInterstitial();
    ad->Show();
    EXPECT_TRUE(screen->fullScreen);
    EXPECT_TRUE(network.FullScreenOpen());
    // Show has already taken the screen, but the opening event waits for the next Advance.
    EXPECT_TRUE(events.empty());
    network.Advance(0.0);
    EXPECT_EQ(events, Events{"opening"});
    network.Advance(4.9);
    EXPECT_TRUE(ad->IsOpen());
    // 4.9 + 0.1 reaches the five seconds that an advert stays open.
    network.Advance(0.1);
    EXPECT_FALSE(screen->fullScreen);
    EXPECT_FALSE(ad->IsOpen());
    EXPECT_FALSE(network.FullScreenOpen());
    network.Advance(0.0);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(events, (Events{"opening", "closed"}));
}

TEST_F(HouseAds, TapClosesTheOpenAdvert) {
    auto ad = LoadedInterstitial();
    ad->Show();
    network.Advance(0.5);
    screen->tap();
    EXPECT_FALSE(screen->fullScreen);
    network.Advance(0.0);
    EXPECT_EQ(events, (Events{"opening", "closed"}));
    // The callback of an advert that has closed must do nothing; a second closed event would show
    // up in the list.
    screen->tap();
    network.Advance(10.0);
    EXPECT_EQ(events, (Events{"opening", "closed"}));
}

TEST_F(HouseAds, ShowThatCannotOpenReportsFailedToShow) {
    auto notLoaded = Interstitial();
    notLoaded->Show();
    network.Advance(0.0);
    EXPECT_EQ(events, Events{"failedToShow The advert has not loaded"});

    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    first->Show();
    second->Show();
    network.Advance(0.0);
    // The second advert is refused while the first holds the screen, and the events arrive in the
    // order of the calls.
    EXPECT_EQ(events, (Events{"opening", "failedToShow Another full-screen advert is open"}));

    screen->tap();
    network.Advance(0.0);
    events.clear();
    // An advert can be shown once only, even though the screen is free again.
    first->Show();
    network.Advance(0.0);
    EXPECT_EQ(events, Events{"failedToShow This advert was shown already"});
    EXPECT_EQ(screen->opens, 1);
    // A refused Show does not use the advert up.
    EXPECT_TRUE(second->IsLoaded());
}

TEST_F(HouseAds, LoadThatCannotSucceedReportsFailedToLoad) {
    auto unnamed = Interstitial("");
    unnamed->Load();
    // A refused load is reported without waiting for the loading delay.
    network.Advance(0.0);
    EXPECT_EQ(events, Events{"failedToLoad No advert unit was given"});
    EXPECT_FALSE(unnamed->IsLoaded());

    events.clear();
    auto spent = LoadedInterstitial();
    spent->Show();
    screen->tap();
    network.Advance(0.0);
    events.clear();
    // An advert that was shown cannot be loaded again; a new one has to be created.
    spent->Load();
    network.Advance(2.0);
    EXPECT_EQ(events, Events{"failedToLoad This advert was shown already"});
}

TEST_F(HouseAds, DestroyedAdvertReportsNothingAndLeavesTheScreen) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // Destroyed before the next Advance, the advert also loses the opening event that was waiting.
    // The second call must do no harm.
    ad->Destroy();
    ad->Destroy();
    EXPECT_FALSE(screen->fullScreen);
    network.Advance(10.0);
    EXPECT_TRUE(events.empty());

    auto loading = Interstitial();
    loading->Load();
    // Deletes the advert in the middle of loading, so the network must not reach for it when the
    // delay ends.
    loading.reset();
    network.Advance(2.0);
    EXPECT_TRUE(events.empty());
}

// The handler replaces the very advert whose event is being delivered. The network therefore has
// to keep the running handler alive after that advert is gone and must not touch the advert
// afterwards.
TEST_F(HouseAds, ClosedHandlerMayLoadTheNextAdvert) {
    std::unique_ptr<platform::InterstitialAd> current = LoadedInterstitial();
    current->SetEvents(platform::InterstitialAdEvents{{},
                                                      {},
                                                      {},
                                                      [&] {
                                                          current = Interstitial();
                                                          current->Load();
                                                      },
                                                      {}});
    current->Show();
    screen->tap();
    // Delivers closed, which starts the next load; the Advance after it supplies the one second
    // that load needs.
    network.Advance(0.0);
    network.Advance(1.0);
    EXPECT_EQ(events, Events{"loaded"});
    EXPECT_TRUE(current->IsLoaded());
}

class HouseBanner : public HouseAds {
protected:
    std::unique_ptr<platform::BannerAd> Banner(std::string unit = "house-banner") {
        auto banner = network.CreateBanner(unit);
        banner->SetEvents(platform::BannerAdEvents{
            [this] { events.push_back("loaded"); },
            [this](const platform::AdError& e) { events.push_back("failedToLoad " + e.message); },
        });
        return banner;
    }
};

// A banner needs no call to Show: it appears when its loading ends, here after 0.5 + 0.5 seconds.
TEST_F(HouseBanner, ShowsItselfOnceLoaded) {
    auto banner = Banner();
    banner->Load();
    network.Advance(0.5);
    EXPECT_FALSE(screen->banner);
    network.Advance(0.5);
    EXPECT_TRUE(screen->banner);
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(HouseBanner, HideAndDestroyMayComeInAnyStateAndAnyNumberOfTimes) {
    auto banner = Banner();
    // Hiding before the load is remembered, so the banner loads without appearing and waits for
    // Show.
    banner->Hide();
    banner->Hide();
    banner->Load();
    network.Advance(1.0);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_FALSE(screen->banner);
    banner->Show();
    EXPECT_TRUE(screen->banner);
    banner->Hide();
    banner->Hide();
    EXPECT_FALSE(screen->banner);
    banner->Show();
    banner->Destroy();
    banner->Destroy();
    banner->Hide();
    // After Destroy, Show has no effect.
    banner->Show();
    EXPECT_FALSE(screen->banner);
    EXPECT_FALSE(banner->IsVisible());
}

TEST_F(HouseBanner, DestroyedBeforeLoadingReportsNothing) {
    auto banner = Banner();
    banner->Load();
    banner->Destroy();
    network.Advance(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(screen->banner);
}

TEST_F(HouseBanner, LoadedHandlerMayDestroyTheBanner) {
    auto banner = network.CreateBanner("house-banner");
    // The handler deletes the banner that is calling it, so the network must not go on to put it
    // on the screen.
    banner->SetEvents(platform::BannerAdEvents{[&] { banner.reset(); }, {}});
    banner->Load();
    network.Advance(1.0);
    EXPECT_EQ(banner, nullptr);
    EXPECT_FALSE(screen->banner);
}

TEST_F(HouseBanner, WithoutAUnitFailsToLoad) {
    auto banner = Banner("");
    banner->Load();
    network.Advance(1.0);
    EXPECT_EQ(events, Events{"failedToLoad No advert unit was given"});
    EXPECT_FALSE(screen->banner);
}

}  // namespace
}  // namespace backends::ads
