/*
 * Plays through the demo scene without a window and checks pixels of the drawn frames. Taps and
 * time go to the headless runtime, BuildFrame turns the scene into a draw list, and the offscreen
 * renderer paints that list, saves it as PNG and gives its pixels back. Sample points are found
 * through the widgets' own rectangles and canvas, so the checks follow the layout instead of fixed
 * coordinates.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "tests/backends/sdl/SdlTestEnvironment.h"
#include "tests/backends/sdl/demo/DemoScene.h"
#include "tests/support/TempFolder.h"

namespace backends::sdl {
namespace {

// Channels of a 0xAARRGGBB pixel.
struct Rgb {
    int r;
    int g;
    int b;
};

// Drops the alpha byte: 0xFFF2CC59 becomes 242, 204, 89.
Rgb Split(std::uint32_t pixel) {
    return {static_cast<int>((pixel >> 16U) & 0xFFU), static_cast<int>((pixel >> 8U) & 0xFFU),
            static_cast<int>(pixel & 0xFFU)};
}

// Allows 3 steps per channel, so rounding and blending do not fail a colour that is right to the
// eye.
void ExpectColour(std::uint32_t pixel, Rgb expected) {
    const Rgb actual = Split(pixel);
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
}

constexpr Rgb kGold{242, 204, 89};
constexpr Rgb kPaper{247, 242, 230};
constexpr Rgb kTable{13, 89, 51};

// The demo scene at 540 × 960, drawn offscreen after each step of a short play.
class DemoScreenshotTest : public ::testing::Test {
protected:
    // InstallUi has to come before UiDevices is asked for, and the scene must be registered before
    // it can be loaded by name. Text is measured with the same fonts the renderer draws with, so
    // layout and picture agree.
    void SetUp() override {
        engine::ui::InstallUi(test_.Runtime());
        test_->Get<engine::ui::UiDevices>().SetMeasurer(fonts_);
        test_->Scenes().Register(std::string(backends::sdl::demo::kSceneName),
                                 backends::sdl::demo::Build);
        test_.LoadScene(backends::sdl::demo::kSceneName);
    }

    // The window pixel at the centre of a UI object.
    std::uint32_t AtCentreOf(std::string_view name) {
        engine::GameObject* object = test_.Find(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* canvas = engine::ui::Canvas::Of(*object);
        const platform::Point at =
            canvas->ToWindow(object->GetComponent<engine::ui::RectTransform>()->WorldCenter());
        return renderer_.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // Renders the scene as it stands without stepping the runtime, so time and input must have
    // been applied before.
    void Draw(const char* file) {
        engine::ui::BuildFrame(test_.Runtime(), list_);
        renderer_.Render(list_);
        EXPECT_EQ(renderer_.SavePng(folder_ / file), std::nullopt);
    }

    // Order matters: members are built from top to bottom and destroyed in reverse, so the library
    // is there before the fonts and renderer and goes after them.
    SdlLibrary library_{SdlLibrary::Core};
    std::shared_ptr<SdlFonts> fonts_ = std::make_shared<SdlFonts>(testing::SystemFonts());
    testsupport::TempFolder folder_{"zumbra-demo"};
    // The 540 × 960 here must match the renderer's size, since window points computed by the
    // canvas are used directly as pixel positions.
    headless::HeadlessRuntime test_{{1, 1.0 / 60.0, 0.0, 540, 960}};
    OffscreenRenderer renderer_{540, 960, *fonts_, folder_.Path()};
    platform::DrawList list_;
};

TEST_F(DemoScreenshotTest, ShowsItsWidgetsThenThePopupOverThemThenTheOtherView) {
    Draw("menu.png");
    ExpectColour(renderer_.PixelAt(20, 900), kTable);
    // Button faces are gold beside their captions, fields and rows paper.
    const auto besideCaption = [this](std::string_view name) {
        engine::GameObject* object = test_.Find(name);
        const auto corners = object->GetComponent<engine::ui::RectTransform>()->WorldCorners();
        const platform::Point at =
            engine::ui::Canvas::Of(*object)->ToWindow(corners[0] + engine::Vector3{6, 6, 0});
        return renderer_.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    ExpectColour(besideCaption("ShowPopup"), kGold);
    ExpectColour(besideCaption("Online"), kGold);
    ExpectColour(besideCaption("NameField"), kPaper);
    ExpectColour(besideCaption("Row1"), kPaper);

    ASSERT_TRUE(test_.Tap("ShowPopup"));
    // Half a second is 30 frames at a sixtieth each, giving the popup time to open before it is
    // drawn.
    test_.StepSeconds(0.5);
    Draw("popup.png");
    // The veil dims what lies beside the panel; the panel itself is paper.
    const Rgb dimmed = Split(besideCaption("Online"));
    // Integer half of 242 is 121: the same gold spot must have lost more than half its red.
    EXPECT_LT(dimmed.r, kGold.r / 2);
    ExpectColour(AtCentreOf("Panel"), kPaper);

    ASSERT_TRUE(test_.Tap("Close"));
    // The popup gets the same time to close before the button that lay under its veil is tapped.
    test_.StepSeconds(0.5);
    ASSERT_TRUE(test_.Tap("Online"));
    Draw("lobby.png");
    // The first view's button can no longer be found by name, so the views are swapped and not
    // stacked.
    EXPECT_EQ(test_.Find("ShowPopup"), nullptr);
    ExpectColour(besideCaption("Back"), kGold);
}

}  // namespace
}  // namespace backends::sdl
