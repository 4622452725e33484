/*
 * Draws small scenes offscreen and checks exact pixels for draw order, rotation and text. The
 * fixture writes a tiny atlas, sets up a camera in which one world unit is 100 pixels, and offers
 * helpers for sprites, canvases and panels. A test places its objects, steps the runtime once,
 * then calls Shoot, which builds the draw list, renders it and keeps a PNG; At reads pixels from
 * that last rendering. World and canvas positions have y going up, window pixels have y going down
 * from the top.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/Camera.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "tests/backends/sdl/SdlTestEnvironment.h"
#include "tests/support/TempFolder.h"

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::RectTransform;

// The camera's background of 0.1 in a channel is 25.5 of 255, drawn as 26 or 0x1A.
constexpr std::uint32_t kBackground = 0xFF1A1A1A;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

// Draws a fixed text through the immediate GUI pass, in a 19 pixel high band at the top of the
// window.
class DebugLabel : public engine::ui::GuiComponent {
public:
    void OnGui(engine::ui::ImmediateGui& gui) override {
        gui.Label({0, 0, 540, 19}, "16.7 ms (60 fps)", 19, {1, 1, 1, 1});
    }
};

// A 540 × 960 frame seen through a camera of 100 pixels per unit: sprites, a world canvas among
// them, a camera canvas on a later sorting layer, an overlay canvas and the GUI pass.
class FrameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The atlas must be indexed before a test calls Sprite(), which looks its sprites up by
        // name.
        WriteAtlas();
        engine::Runtime& runtime = test_.Runtime();
        engine::ui::InstallUi(runtime);
        runtime.Get<engine::ui::UiDevices>().SetMeasurer(fonts_);
        // Position in this list is the drawing order, so "Front" is drawn after "Default" whatever
        // the sorting orders within them.
        runtime.Get<engine::SortingLayers>().Set({"Default", "Front"});
        auto& camera = runtime.Scenes().CreateObject("Camera", "MainCamera");
        camera.Transform().SetPosition({0, 0, -10});
        auto& lens = camera.AddComponent<engine::Camera>();
        // The orthographic size is half the view's height: 9.6 units over 960 pixels gives 100
        // pixels per unit, and the 540 pixel width shows 5.4 units.
        lens.SetOrthographicSize(4.8f);
        lens.SetBackground({0.1f, 0.1f, 0.1f, 1.0f});
    }

    void WriteAtlas() {
        testing::WriteRedWhitePicture(assets_ / "atlases" / "test.png");
        // Both sprites are 2 pixels wide at 2 pixels per unit, so they are one unit in the world
        // and 100 × 100 in the window, centred on their object.
        const auto error =
            test_->Get<engine::SpriteLibrary>().AddIndex("test",
                                                         R"({"image":"test.png","sprites":[
                {"name":"red","x":0,"y":0,"w":2,"h":2,"pivotX":0.5,"pivotY":0.5,"pixelsPerUnit":2},
                {"name":"white","x":2,"y":0,"w":2,"h":2,"pivotX":0.5,"pivotY":0.5,"pixelsPerUnit":2}]})");
        ASSERT_FALSE(error.has_value()) << *error;
    }

    // The colour tints the sprite, so the white one can be given any colour, while the red one is
    // used untinted.
    engine::SpriteRenderer& Sprite(const char* sprite, engine::Vector3 at, int order,
                                   engine::Color colour = {1, 1, 1, 1}) {
        GameObject& object = test_->Scenes().CreateObject(sprite);
        object.Transform().SetPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>(
            test_->Get<engine::SpriteLibrary>().Find(sprite));
        renderer.SetSortingOrder(order);
        renderer.SetColor(colour);
        return renderer;
    }

    GameObject& MakeCanvas(Canvas::RenderMode mode, const char* layer, int order) {
        GameObject& object = test_->Scenes().CreateObject("Canvas");
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({540, 960});
        // With constant pixel size the scaler does not stretch the canvas, so one canvas unit
        // stays one pixel in the screen modes.
        object.AddComponent<engine::ui::CanvasScaler>().SetScaleMode(
            engine::ui::CanvasScaler::Mode::ConstantPixelSize);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingLayer(layer);
        canvas.SetSortingOrder(order);
        canvas.SetMode(mode);
        return object;
    }

    static GameObject& Panel(GameObject& parent, Vector2 centre, Vector2 size,
                             engine::Color colour) {
        GameObject& object = parent.CreateChild("Panel");
        // Both anchors sit at the parent's lower left corner and the pivot in the middle, so
        // centre is counted from that corner with y up. On a full-window canvas (270, 50) is
        // window (270, 910).
        object.AddComponent<RectTransform>().SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        object.AddComponent<Image>().SetColor(colour);
        return object;
    }

    // Draws the frame offscreen and keeps it as a picture beside the test's atlas.
    void Shoot(const char* file) {
        engine::ui::BuildFrame(test_.Runtime(), list_);
        renderer_.Render(list_);
        EXPECT_EQ(renderer_.SavePng(assets_ / file), std::nullopt);
    }

    std::uint32_t At(int x, int y) const { return renderer_.PixelAt(x, y); }

    SdlLibrary library_{SdlLibrary::Video};
    std::shared_ptr<SdlFonts> fonts_ = std::make_shared<SdlFonts>(testing::SystemFonts());
    testsupport::TempFolder folder_{"zumbra-frame"};
    // A reference into folder_, so folder_ must be declared before it; the renderer in turn takes
    // this path as its asset root.
    const fs::path& assets_ = folder_.Path();
    headless::HeadlessRuntime test_{{1, 1.0 / 60.0, 0.0, 540, 960}};
    OffscreenRenderer renderer_{540, 960, *fonts_, assets_};
    platform::DrawList list_;
};

TEST_F(FrameScreenshotTest, DrawsSpritesAndCanvasesInSortingOrder) {
    Sprite("red", {0, 0, 0}, 0);  // window 220..320 × 430..530
    GameObject& world = MakeCanvas(Canvas::RenderMode::World, "Default", 1);
    world.Transform().SetPosition({0, 0, 0});
    // A scale of 0.01 turns 540 × 960 canvas units into 5.4 × 9.6 world units, exactly the
    // camera's view, so canvas units match window pixels here too.
    world.Transform().SetLocalScale({0.01f, 0.01f, 1});
    Panel(world, {320, 480}, {100, 100}, {0, 0, 1, 1});  // window 270..370: over the red
    Sprite("white", {1.0f, 0, 0}, 2, {0, 1, 0, 1});      // window 320..420: over the blue
    // Its centre is at window (270 + 220, 480 - 430) = (490, 50), the same spot as the magenta
    // panel. Order 100 does not help it, because the sorting layer is compared first.
    Sprite("red", {2.2f, 4.3f, 0}, 100);                 // under the camera canvas's corner
    GameObject& front = MakeCanvas(Canvas::RenderMode::ScreenCamera, "Front", 0);
    Panel(front, {490, 910}, {100, 100}, {1, 0, 1, 1});
    GameObject& overlay = MakeCanvas(Canvas::RenderMode::ScreenOverlay, "Default", 0);
    Panel(overlay, {270, 50}, {540, 100}, {1, 1, 0, 1});
    test_.Step();
    Shoot("order.png");

    EXPECT_EQ(At(5, 500), kBackground);
    EXPECT_EQ(At(245, 480), kRed);
    // x = 295 lies in both the red and the blue square and x = 345 in both the blue and the green,
    // so these two points prove the order; 245 and 410 are covered by one square only.
    EXPECT_EQ(At(295, 480), kBlue);
    EXPECT_EQ(At(345, 480), kGreen);
    EXPECT_EQ(At(410, 480), kGreen);
    EXPECT_EQ(At(490, 50), kMagenta);
    EXPECT_EQ(At(270, 930), kYellow);
}

TEST_F(FrameScreenshotTest, RotationAboutTheVerticalAxisSquashesHorizontally) {
    auto& turned = Sprite("red", {-1.5f, 1.5f, 0}, 0);  // centre at window (120, 330)
    // The width shrinks by the cosine of the angle: cos 60° = 0.5 leaves 50 of 100 pixels, while
    // the height stays.
    turned.Owner().Transform().SetLocalEulerAngles({0, 60, 0});
    auto& mirrored = Sprite("red", {1.5f, 1.5f, 0}, 0);  // centre at window (420, 330)
    mirrored.Owner().Transform().SetLocalEulerAngles({0, 180, 0});
    test_.Step();
    Shoot("squash.png");

    EXPECT_EQ(At(100, 330), kRed);  // half as wide: 95..145
    // Without the turn the sprite would span 70 to 170, so both this point and x = 90 would be
    // red.
    EXPECT_EQ(At(150, 330), kBackground);
    EXPECT_EQ(At(90, 330), kBackground);
    // The cosine of 180° is -1: the sprite is flipped but still drawn, from 370 to 470, and both
    // points lie 5 pixels inside its edges.
    EXPECT_EQ(At(375, 330), kRed);  // mirrored keeps its width
    EXPECT_EQ(At(465, 330), kRed);
}

TEST_F(FrameScreenshotTest, LabelsAndTheGuiPassDrawTextWhereLaidOut) {
    GameObject& overlay = MakeCanvas(Canvas::RenderMode::ScreenOverlay, "Default", 0);
    // The panel is fully transparent and only gives the label a box, window 70..470 × 430..530.
    GameObject& title = Panel(overlay, {270, 480}, {400, 100}, {0, 0, 0, 0});
    auto& label = title.CreateChild("Title").AddComponent<engine::ui::Label>("ZUMBRA");
    // Anchors from (0, 0) to (1, 1) with no size of its own make the label fill the panel.
    title.FindChild("Title")->AddComponent<RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f},
                                                                      {0, 0}, {0, 0});
    label.SetStyle(platform::FontStyle::Bold);
    label.SetBestFit(true);
    label.SetBestFitMaxSize(200);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    label.SetColor({1, 1, 1, 1});
    test_->Scenes().CreateObject("Fps").AddComponent<DebugLabel>();
    test_.Step();
    Shoot("text.png");

    // Counts the pixels that differ at all from the background, soft glyph edges included; x1 and
    // y1 are not part of the area.
    const auto lit = [this](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += At(x, y) != kBackground ? 1 : 0;
            }
        }
        return count;
    };
    // 2000 is 5% of the 400 × 100 box, a floor that text left at a tiny size would not reach.
    EXPECT_GT(lit(70, 430, 470, 530), 2000);  // the best-fit title fills its box
    EXPECT_EQ(lit(0, 540, 540, 960), 0);      // nothing below it
    // The scan starts at y = 300 to keep clear of the GUI label at the top, and stops 5 pixels
    // short of the title's box.
    EXPECT_EQ(lit(0, 300, 540, 425), 0);      // nor above, down to the GUI label
    EXPECT_GT(lit(0, 0, 200, 22), 50);        // the GUI pass's label
}

}  // namespace
}  // namespace backends::sdl
