/*
 * Checks the adverts as drawn objects in a headless runtime: what they cover, how touches reach
 * them and when they leave the screen. The fixture installs the UI, then the adverts with a
 * UiAdPresenter, and loads a scene consisting of one button, whose click count shows whether a
 * touch got past an advert. Adverts are created through the platform::AdNetwork found in the
 * runtime, so the path from network to presenter to scene objects is covered.
 */
#include "backends/ads/UiAdPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/ads/HouseAdInstaller.h"
#include "backends/headless/HeadlessRuntime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace backends::ads {
namespace {

// A scene whose whole screen is one button, to see whether touches get past the adverts.
void BuildSceneUnder(engine::Scene& scene, int& clicks) {
    // The button stretches from anchor {0, 0} to {1, 1} with no offset, which makes it fill the
    // canvas. The listener keeps a reference to clicks, so the counter has to outlive the scene.
    auto& root = scene.CreateObject("SceneCanvas");
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().SetMode(engine::ui::Canvas::RenderMode::ScreenOverlay);
    auto& below = root.CreateChild("Below");
    below.AddComponent<engine::ui::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                              {0, 0});
    below.AddComponent<engine::ui::Image>();
    below.AddComponent<engine::ui::Button>().OnClickEvent().AddListener([&clicks] { ++clicks; });
}

class DrawnHouseAds : public ::testing::Test {
protected:
    // The scene has to be registered before it can be loaded by name. Its builder adds to the
    // fixture's counter, so clicks carry over when the scene is loaded again.
    void SetUp() override {
        engine::ui::InstallUi(runtime.Runtime());
        InstallHouseAdverts(runtime.Runtime(), std::make_shared<UiAdPresenter>(runtime.Runtime()),
                            HouseAdOptions{0.5, 3.0});
        runtime->Scenes().Register(
            "Table", [this](engine::Scene& scene) { BuildSceneUnder(scene, clicks); });
        runtime.LoadScene("Table");
        // Through the arrow, Find looks up a service by its type, whereas Find on the headless
        // runtime itself looks up a scene object by name.
        network = runtime->Find<platform::AdNetwork>();
    }

    // Steps through the half second of loading, shows the advert and runs one more step. Only the
    // closed event is recorded. The caller has to keep the returned advert for as long as it
    // should stay on the screen.
    std::unique_ptr<platform::InterstitialAd> OpenAdvert() {
        auto ad = network->CreateInterstitial("house-full");
        ad->SetEvents(platform::InterstitialAdEvents{{}, {}, {}, [this] { closed = true; }, {}});
        ad->Load();
        runtime.StepSeconds(0.5);
        ad->Show();
        runtime.Step();
        return ad;
    }

    headless::HeadlessRuntime runtime;
    platform::AdNetwork* network = nullptr;
    int clicks = 0;
    bool closed = false;
};

TEST_F(DrawnHouseAds, FullScreenAdvertTakesTheTapThatClosesIt) {
    ASSERT_TRUE(runtime.Tap("Below"));
    EXPECT_EQ(clicks, 1);

    auto ad = OpenAdvert();
    ASSERT_NE(runtime.Find("HouseAdPicture"), nullptr);
    // A scripted tap on the button under the advert is refused; a touch there reaches the advert.
    EXPECT_FALSE(runtime.Tap("Below"));
    // Taken while the advert is open: the point belongs to the button, but the touch there must
    // land on the advert above it.
    const auto below = runtime->Input().ScreenPointOf(*runtime.Find("Below"));
    ASSERT_TRUE(below);
    runtime.TapAt(*below);
    // Gives the closed event a step in which to arrive.
    runtime.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(runtime.Find("HouseAdPicture"), nullptr);

    // With the advert gone, the same button takes taps again.
    ASSERT_TRUE(runtime.Tap("Below"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(DrawnHouseAds, FullScreenAdvertClosesByItselfAndSurvivesASceneLoad) {
    auto ad = OpenAdvert();
    // Loads the scene again while the advert is open; the advert's objects must not go away with
    // the old scene.
    runtime.LoadScene("Table");
    EXPECT_NE(runtime.Find("HouseAdPicture"), nullptr);
    // Stops game time, so the advert can reach its three seconds only by real time.
    runtime->Time().SetTimeScale(0.0);
    runtime.StepSeconds(3.0);
    runtime.Step();
    EXPECT_TRUE(closed);
    EXPECT_EQ(runtime.Find("HouseAdFullScreen"), nullptr);
}

TEST_F(DrawnHouseAds, BannerStripSpansTheBottomOfTheScreen) {
    auto banner = network->CreateBanner("house-banner");
    banner->Load();
    runtime.StepSeconds(0.5);
    runtime.Step();
    engine::GameObject* strip = runtime.Find("HouseAdBannerStrip");
    ASSERT_NE(strip, nullptr);
    // Corner 0 is the lower left and corner 2 the upper right, which is enough to fix the whole
    // rectangle.
    const auto corners = strip->GetComponent<engine::ui::RectTransform>()->WorldCorners();
    const float width = static_cast<float>(runtime->Screen().Width());
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, width);
    // The height follows the width at 50 to 320: a screen 640 wide would give a strip 100 high.
    EXPECT_FLOAT_EQ(corners[2].y, width * 50.0f / 320.0f);

    // Hide removes the strip at once, without a step, so the tests below look it up by name again
    // instead of using the earlier pointer.
    banner->Hide();
    EXPECT_EQ(runtime.Find("HouseAdBannerStrip"), nullptr);
    banner->Show();
    EXPECT_NE(runtime.Find("HouseAdBannerStrip"), nullptr);
    // Deleting the banner takes its strip along, without a call to Hide or Destroy.
    banner.reset();
    EXPECT_EQ(runtime.Find("HouseAdBannerStrip"), nullptr);
}

TEST(HouseAdTexts, AdvertsSpeakTheirSourcesWords) {
    headless::HeadlessRuntime runtime;
    engine::ui::InstallUi(runtime.Runtime());
    auto presenter = std::make_shared<UiAdPresenter>(runtime.Runtime());
    // The presenter is given a function that supplies the words, set here before anything is
    // drawn. In order, they are the banner's line, the full-screen advert's line and its closing
    // hint.
    presenter->SetTexts([] {
        return UiAdPresenter::Texts{"Juega en línea contra el mundo", "Limpia la mesa",
                                    "Toca para cerrar"};
    });
    presenter->SetBannerVisible(true);
    presenter->OpenFullScreen([] {});
    // Looks a label up by its parent and its own name, since both adverts have a child called
    // Line. A missing object gives a marker text, so the comparison fails readably instead of
    // following a null pointer.
    const auto text = [&runtime](const char* parent, const char* child) {
        const engine::GameObject* holder = runtime.Find(parent);
        const engine::GameObject* object = holder ? holder->FindChild(child) : nullptr;
        return object == nullptr ? std::string("<none>")
                                 : object->GetComponent<engine::ui::Label>()->Text();
    };
    EXPECT_EQ(text("HouseAdBannerStrip", "Line"), "Juega en línea contra el mundo");
    EXPECT_EQ(text("HouseAdPicture", "Line"), "Limpia la mesa");
    EXPECT_EQ(text("HouseAdPicture", "Close"), "Toca para cerrar");
}

}  // namespace
}  // namespace backends::ads
