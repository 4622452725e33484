// Offscreen pictures of the older online table for a person to look at: mid-match and finished,
// in English and Spanish, from the first of two phones playing each other through the relay.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiDevices.h"
#include "engine/ui/UiFramework.h"
#include "tests/table/olderonline/DocumentRelay.h"
#include "tests/table/olderonline/OlderOnlineTableFixture.h"

namespace {

namespace fs = std::filesystem;
using olderonlinetest::Phone;

// A failed search records a non-fatal failure and returns empty font files, because the fatal
// ASSERT macros cannot be used in a function that returns a value.
backends::sdl::FontFiles Fonts() {
    auto found = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (const auto* message = std::get_if<std::string>(&found)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<backends::sdl::FontFiles>(found);
}

class OlderOnlineScreenshots : public ::testing::TestWithParam<const char*> {
protected:
    // Takes no step of its own, so the caller picks the frame that is drawn. The language leads
    // the file name, as in English-olderonline-midmatch.png, which keeps the two parameter runs
    // from overwriting each other's pictures.
    void Shoot(Phone& phone, const std::string& name) {
        backends::sdl::OffscreenRenderer renderer(540, 960, *fonts_, ZUMBRA_DEFAULT_ASSET_DIR);
        platform::DrawList list;
        engine::ui::BuildFrame(phone.runtime.Runtime(), list);
        renderer.Render(list);
        fs::create_directories(ZUMBRA_SCREENSHOT_DIR);
        const fs::path file = fs::path(ZUMBRA_SCREENSHOT_DIR) /
                              (std::string(GetParam()) + "-olderonline-" + name + ".png");
        EXPECT_EQ(renderer.SavePng(file), std::nullopt);
    }

    // Members are built in declaration order and destroyed in reverse, so the library must stay
    // above the fonts that depend on it.
    backends::sdl::SdlLibrary library_{backends::sdl::SdlLibrary::Core};
    std::shared_ptr<backends::sdl::SdlFonts> fonts_ =
        std::make_shared<backends::sdl::SdlFonts>(Fonts());
};

TEST_P(OlderOnlineScreenshots, TheTableMidMatchAndFinished) {
    Phone a("a", "b", 11, GetParam());
    Phone b("b", "a", 12, GetParam());
    for (Phone* phone : {&a, &b}) {
        // Text is measured with the same fonts the renderer draws with, so layout and picture
        // agree.
        phone->runtime->Get<engine::ui::UiDevices>().SetMeasurer(fonts_);
        phone->runtime.SetFrameSeconds(0.05);
    }
    const zumbra::rules::Table deal = olderonlinetest::FreshDeal(3);
    const auto forA = olderonlinetest::OpenedDocument(deal, "a", "b", "a", "a", false);
    // The second phone gets the same deal from its own side: the hands are mirrored and the first
    // two names change places.
    const auto forB =
        olderonlinetest::OpenedDocument(olderonlinetest::Mirrored(deal), "b", "a", "a", "a", true);
    a.Open(forA);
    b.Open(forB);
    olderonlinetest::Relay relay(a, b, forA, forB);
    int moves = 0;
    bool midShot = false;
    // The limit ends a match that stops making progress, and the assertion after the loop then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 200000 && !(a.FinishShown() && b.FinishShown()); ++frame) {
        a.runtime.Step();
        relay.Pump(true);
        b.runtime.Step();
        relay.Pump(false);
        for (Phone* mover : {&a, &b}) {
            if (mover->ToMove()) {
                // Moves of both phones count towards the 13. The picture comes before the first
                // phone plays, so it shows that phone with its turn still open.
                if (mover == &a && moves >= 13 && !midShot) {
                    Shoot(a, "midmatch");
                    midShot = true;
                }
                ASSERT_TRUE(mover->player.PlayOneMove());
                relay.Pump(mover == &a);
                ++moves;
            }
        }
    }
    ASSERT_TRUE(a.FinishShown() && b.FinishShown());
    a.runtime.StepSeconds(3.0);
    Shoot(a, "finished");
}

INSTANTIATE_TEST_SUITE_P(Languages, OlderOnlineScreenshots,
                         ::testing::Values("English", "Spanish"));

}  // namespace
