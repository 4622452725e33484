/*
 * Brings the table into chosen situations, by playing moves, loading a finished match or raising
 * events, and renders one frame of each to a PNG. The tests check that the image was written, not
 * what it shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <variant>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/UiDevices.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/events/TableEvents.h"
#include "table/rules/MatchEngine.h"
#include "tests/table/singleplayer/GameSceneFixture.h"

namespace singleplayertest {
namespace {

namespace fs = std::filesystem;

// Runs while the fixture's members are being initialised, where a fatal assertion can't be used,
// so a missing font is recorded as a failure and empty files are returned.
backends::sdl::FontFiles Fonts() {
    auto found = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (const auto* message = std::get_if<std::string>(&found)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<backends::sdl::FontFiles>(found);
}

// The table at 540 × 960 drawn offscreen into PNG files under the build folder.
class TableScreenshot : public ::testing::Test {
protected:
    TableScreenshot() {
        fs::create_directories(folder_);
        // Text is measured with the same fonts the renderer draws with, so layout and picture
        // agree.
        scene_.runtime->Get<engine::ui::UiDevices>().SetMeasurer(fonts_);
    }

    void Shoot(const char* file) {
        engine::ui::BuildFrame(scene_.runtime.Runtime(), list_);
        renderer_.Render(list_);
        EXPECT_EQ(renderer_.SavePng(folder_ / file), std::nullopt);
        EXPECT_TRUE(fs::exists(folder_ / file));
    }

    // Waiting again after the last move makes sure it is the player's turn before a hand card is
    // tapped. A failed ASSERT leaves only this helper, not the calling test.
    void PlaySomeMoves(int moves) {
        for (int i = 0; i < moves; ++i) {
            ASSERT_TRUE(scene_.WaitForPlayer());
            scene_.PlayOneMove();
        }
        ASSERT_TRUE(scene_.WaitForPlayer());
        // A card selected, its lay-down tab out.
        scene_.TapCard(scene_.Place(0).Cards().front()->Name());
        scene_.runtime.StepSeconds(0.5);
    }

    // Members are built in this order: the library before the fonts, and the fonts before the
    // renderer that takes them.
    backends::sdl::SdlLibrary library_{backends::sdl::SdlLibrary::Core};
    std::shared_ptr<backends::sdl::SdlFonts> fonts_ =
        std::make_shared<backends::sdl::SdlFonts>(Fonts());
    fs::path folder_ = ZUMBRA_SCREENSHOT_DIR;
    GameScene scene_{21};
    backends::sdl::OffscreenRenderer renderer_{540, 960, *fonts_, ZUMBRA_DEFAULT_ASSET_DIR};
    platform::DrawList list_;
};

TEST_F(TableScreenshot, MidMatchLight) {
    scene_.Load();
    PlaySomeMoves(4);
    Shoot("table_light.png");
}

TEST_F(TableScreenshot, MidMatchDark) {
    // Set before Load, so the table is dark from the start and no theme event is needed.
    scene_.device->night = true;
    scene_.Load();
    PlaySomeMoves(4);
    Shoot("table_dark.png");
}

TEST_F(TableScreenshot, FinishPopup) {
    zumbra::rules::SeededRandom random(5);
    zumbra::rules::MatchEngine engine(random);
    std::optional<zumbra::rules::MatchState> finished;
    // Registered before the match starts; it keeps a copy of the state only once finished is set.
    engine.OnSave([&finished](const zumbra::rules::MatchState& state) {
        if (state.finished) {
            finished = state;
        }
    });
    engine.StartNewMatch();
    engine.Run();
    ASSERT_TRUE(finished.has_value());
    scene_.Save(*finished);
    scene_.Load();
    scene_.runtime.StepSeconds(0.6);
    Shoot("finish_popup.png");
}

TEST_F(TableScreenshot, SweepBannerDark) {
    scene_.device->night = true;
    scene_.Load();
    ASSERT_TRUE(scene_.runtime.StepUntil([this] { return !scene_.Table().init; }, 2000));
    scene_.runtime.StepSeconds(0.3);
    // The banner is raised by hand instead of playing a sweep. The 0.3 s step below stays well
    // within the second it remains open.
    auto& bus = Marrowgate::EventManagement::EventManager::Instance();
    bus.Raise(Marrowgate::EventManagement::ShowPopupOutOfQueueEvent("PopupZumbraBanner"));
    bus.Raise(Marrowgate::EventManagement::GameEvents::ZumbraBannerEvent(240.0F, 294.0F, 0.0F));
    scene_.runtime.StepSeconds(0.3);
    Shoot("sweep_banner_dark.png");
}

}  // namespace
}  // namespace singleplayertest
