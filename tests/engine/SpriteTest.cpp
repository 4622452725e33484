/*
 * Checks the path from a sprite index to the screen: reading sprites from JSON, their size in the
 * world, the camera's mapping to pixels, and the order of sorting layers. The library tests feed
 * index text to a library and look sprites up by name. The renderer test takes a sprite from such
 * a library and places it in a scene, while the camera, layer and screen tests need no sprites.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"

namespace enginetest {
namespace {

// The two sprites differ in pivot and in pixels per unit, so a reader that ignored either value or
// used one default for both would fail.
constexpr const char* kCards = R"({"image":"cards.png","sprites":[
    {"name":"card_back_light","x":0,"y":0,"w":150,"h":230,"pivotX":0.5,"pivotY":0.5,
     "pixelsPerUnit":100},
    {"name":"flag","x":150,"y":0,"w":40,"h":20,"pivotX":0,"pivotY":1,"pixelsPerUnit":20}]})";

TEST(SpriteLibrary, ReadsSizesPivotsAndPixelsPerUnitFromTheIndex) {
    engine::SpriteLibrary library;
    // An empty result means success; otherwise the result holds the reason for the rejection.
    ASSERT_EQ(library.AddIndex("cards", kCards), std::nullopt);
    const engine::Sprite* back = library.Find("card_back_light");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->atlas, "cards");
    // World size is pixels divided by pixels per unit: 150 / 100 = 1.5 wide here, and 40 / 20 = 2
    // for the flag below.
    EXPECT_FLOAT_EQ(back->WorldSize().x, 1.5f);
    EXPECT_FLOAT_EQ(back->WorldSize().y, 2.3f);
    const engine::Sprite* flag = library.Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FLOAT_EQ(flag->pivot.y, 1.0f);
    EXPECT_FLOAT_EQ(flag->WorldSize().x, 2.0f);
    EXPECT_EQ(library.Find("missing"), nullptr);
}

TEST(SpriteLibrary, RejectsBadIndexesWholeWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each row breaks one rule, and its second text is the part of the error message that must
    // name it.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"image":"a.png"})", "no \"sprites\" list"},
        {R"({"sprites":[{"x":0,"y":0,"w":1,"h":1}]})", "without a name"},
        {R"({"sprites":[{"name":"a","x":0,"y":0,"w":1}]})", "lacks integer \"h\""},
        {R"({"sprites":[{"name":"a","x":0,"y":0,"w":0,"h":1}]})", "empty or negative"},
        {R"({"sprites":[{"name":"a","x":0,"y":0,"w":1,"h":1,"pixelsPerUnit":0}]})",
         "no positive pixelsPerUnit"},
        {R"({"sprites":[{"name":"a","x":0,"y":0,"w":1,"h":1},{"name":"a","x":0,"y":0,"w":1,"h":1}]})",
         "twice"},
        {R"({"sprites":[{"name":"flag","x":0,"y":0,"w":1,"h":1}]})", "already exists"},
        {R"({"sprites":[{"name":"b","x":0,"y":0,"w":1,"h":1,"pivotX":"left"}]})", "atlas bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::SpriteLibrary library;
        // A good index is loaded first, so that a clash with an existing name can be tested and
        // the final count has a baseline.
        ASSERT_EQ(library.AddIndex("cards", kCards), std::nullopt);
        const auto error = library.AddIndex("bad", c.json);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        // Still the two sprites from the good index. In the row that lists a name twice the first
        // entry is valid by itself, yet it must not be kept either.
        EXPECT_EQ(library.Count(), 2U);
    }
}

TEST(SpriteRenderer, BoundsFollowScaleAtOnceAndStayValidWhileDisabled) {
    engine::Runtime runtime(1);
    engine::SpriteLibrary library;
    ASSERT_EQ(library.AddIndex("cards", kCards), std::nullopt);
    auto& card = runtime.Scenes().CreateObject("Card");
    card.Transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    auto& renderer = card.AddComponent<engine::SpriteRenderer>(library.Find("card_back_light"));
    renderer.SetEnabled(false);
    // Changed after the renderer was disabled and without stepping, so the bounds have to come
    // from the transform as it is now.
    card.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    const engine::Rect bounds = renderer.Bounds();
    EXPECT_FLOAT_EQ(bounds.width, 3.0f);
    EXPECT_FLOAT_EQ(bounds.height, 4.6f);
    // The centred pivot sits at the object's position (1, 1), so the left edge is 1 - 3 / 2 = -0.5
    // and the lower edge 1 - 4.6 / 2 = -1.3.
    EXPECT_FLOAT_EQ(bounds.x, -0.5f);
    EXPECT_FLOAT_EQ(bounds.y, -1.3f);
}

TEST(Camera, MapsWorldAndScreenBothWaysAndPrefersTheMainCameraTag) {
    engine::Runtime runtime(1);
    runtime.Screen().SetSize(1080, 1920);
    // Created before the tagged camera, so picking simply the first camera would fail the test.
    runtime.Scenes().CreateObject("Side camera").AddComponent<engine::Camera>();
    auto& main = runtime.Scenes().CreateObject("Main Camera", "MainCamera");
    main.Transform().SetLocalPosition({2.0f, 0.0f, -10.0f});
    auto& camera = main.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(9.6f);
    EXPECT_EQ(engine::Camera::Main(runtime), &camera);
    // The orthographic size is half the visible height, so 1920 / 19.2 gives 100 pixels per unit.
    // The point lies one unit right of and above the camera: 540 + 100 = 640 and 960 + 100 = 1060.
    const engine::Vector2 screen = camera.WorldToScreen({3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 1060.0f, 1e-3f);
    const engine::Vector3 world = camera.ScreenToWorld(screen);
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 1.0f, 1e-4f);
}

TEST(SortingLayers, KeepDefaultFirstAndSortUnknownNamesAsDefault) {
    engine::SortingLayers layers;
    layers.Set({"CardLayer", "Top"});
    // The default layer was not in the list given, yet it takes index 0 and moves the named layers
    // up by one. An unknown name shares that index.
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.IndexOf("CardLayer"), 1);
    EXPECT_EQ(layers.IndexOf("Top"), 2);
    EXPECT_EQ(layers.IndexOf("Nope"), 0);
}

TEST(Screen, SafeAreaIsTheWholeScreenUntilSetAndWindowPointsFlip) {
    engine::Screen screen;
    screen.SetSize(540, 960);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0.0f, 0.0f, 540.0f, 960.0f}));
    screen.SetSafeArea({0.0f, 40.0f, 540.0f, 880.0f});
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0.0f, 40.0f, 540.0f, 880.0f}));
    // The height is counted from the other end, so the top of the window is y = 960 on the screen.
    EXPECT_EQ(screen.FromWindow({10.0f, 0.0f}), (engine::Vector2{10.0f, 960.0f}));
    EXPECT_FALSE(screen.FullScreen());
    screen.SetFullScreen(true);
    EXPECT_TRUE(screen.FullScreen());
}

}  // namespace
}  // namespace enginetest
