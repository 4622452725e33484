/*
 * Checks how rectangles are placed from anchors, pivot, position and size, and how the canvas
 * scaler turns a screen size into canvas units. Tables of cases cover the placement and the scale
 * factor as plain inputs and results. The remaining tests write to a live scene and read back at
 * once, so they also cover stale values in children and in the canvas. Most expected numbers rest
 * on a canvas of 540 by 960.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// Allows a thousandth of a unit per axis, since anchors and scales go through float arithmetic.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct RectCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 size;
    Vector2 centre;  // in the canvas, lower-left origin
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, PlacesTheRectangleByAnchorsPivotPositionAndSize) {
    const RectCase& c = GetParam();
    UiTestScene scene;
    auto& rect = scene.CanvasObject().CreateChild("Element").AddComponent<RectTransform>();
    rect.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    ExpectNear(rect.Size(), c.size);
    ExpectNear(rect.WorldCenter().XY(), c.centre);
    ExpectNear(rect.AnchoredPosition(), c.anchoredPosition);
}

// Size is the anchor span times the canvas plus sizeDelta: "stretched" gives 540 - 40 = 500 by 960
// - 60 = 900. The position places the pivot relative to the anchors, and the centre follows from
// it: "topBand" has its top edge at 960 - 10 = 950 and is 100 tall, so its centre is at 900.
INSTANTIATE_TEST_SUITE_P(
    Canvas540x960, RectLayout,
    ::testing::Values(
        RectCase{"centred",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 50},
                 {100, 50},
                 {270, 480}},
        RectCase{
            "lowerLeftPivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {60, 45}},
        RectCase{
            "topRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {40, 40}, {515, 935}},
        RectCase{
            "stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {500, 900}, {270, 480}},
        RectCase{"topBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {540, 100}, {270, 900}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RectTransform, AnchorAndSizeWritesReLayChildrenBeforeTheNextRead) {
    UiTestScene scene;
    GameObject& panel = UiTestScene::Element(scene.CanvasObject(), "Panel", {270, 480}, {200, 100});
    auto& child = panel.CreateChild("Fill").AddComponent<RectTransform>();
    // Anchored to all four sides and 20 smaller than the panel on each axis, so its size must
    // follow the panel's.
    child.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    auto& corner = panel.CreateChild("Corner").AddComponent<RectTransform>();
    corner.SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});

    auto& rect = *panel.GetComponent<RectTransform>();
    rect.SetSizeDelta({300, 200});
    ExpectNear(child.Size(), {280, 180});
    // The panel is centred at {270, 480}; half its new size reaches its top right corner, and half
    // of the 10-unit square comes back off.
    ExpectNear(corner.WorldCenter().XY(), {270 + 150 - 5, 480 + 100 - 5});

    rect.SetAnchors({0, 0}, {1, 0});
    // Spreading the anchors over the canvas width adds that width to the existing sizeDelta: 540 +
    // 300 = 840. The height has no anchor span and stays 200.
    ExpectNear(rect.Size(), {840, 200});
    ExpectNear(child.Size(), {820, 180});
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{0, 0}));
}

// The anchored position is not a separate stored truth: moving the object through its Transform
// must show up in it.
TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiTestScene scene;
    GameObject& panel = UiTestScene::Element(scene.CanvasObject(), "Panel", {100, 100}, {50, 50});
    panel.Transform().SetPosition({200, 300, 0});
    ExpectNear(panel.GetComponent<RectTransform>()->AnchoredPosition(), {200, 300});
}

// Scale changes the drawn size per axis, 50 * 2 by 20 * 3, and a later scale replaces the earlier
// one instead of adding to it.
TEST(RectTransform, DrawnSizeIsTheRectangleTimesTheScale) {
    UiTestScene scene;
    GameObject& panel = UiTestScene::Element(scene.CanvasObject(), "Panel", {100, 100}, {50, 20});
    panel.Transform().SetLocalScale({2, 3, 1});
    ExpectNear(panel.GetComponent<RectTransform>()->DrawnSize(), {100, 60});
    panel.Transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(panel.GetComponent<RectTransform>()->DrawnSize(), {25, 10});
}

struct ScalerCase {
    Vector2 screen;
    Vector2 reference;
    float match;
    float factor;
};

class Scaler : public ::testing::TestWithParam<ScalerCase> {};

// The factor is the width ratio to the power 1 - match, times the height ratio to the power match.
// So 0 takes the width alone and 1 the height alone.
TEST_P(Scaler, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScalerCase& c = GetParam();
    EXPECT_NEAR(ScaleWithScreenSize(c.screen, c.reference, c.match), c.factor, 1e-4f);
}

// The last case has a screen without width, whose ratio of zero has no logarithm; the factor is
// then 1.
INSTANTIATE_TEST_SUITE_P(Cases, Scaler,
                         ::testing::Values(ScalerCase{{540, 960}, {1080, 1920}, 0.0f, 0.5f},
                                           ScalerCase{{540, 960}, {1080, 1920}, 1.0f, 0.5f},
                                           ScalerCase{{1080, 960}, {1080, 1920}, 0.0f, 1.0f},
                                           ScalerCase{{1080, 960}, {1080, 1920}, 1.0f, 0.5f},
                                           // Halfway in log space: the geometric mean of 1 and 0.5.
                                           ScalerCase{{1080, 960}, {1080, 1920}, 0.5f, 0.70710678f},
                                           ScalerCase{{0, 960}, {1080, 1920}, 0.5f, 1.0f}));

TEST(Canvas, OverlayCoversTheScreenInCanvasUnits) {
    UiTestScene scene;
    auto& scaler = *scene.CanvasObject().GetComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1.0f);
    auto& canvas = *scene.CanvasObject().GetComponent<Canvas>();
    // Brings the canvas up to date with the new scaler settings without stepping a frame, before
    // its rectangle is read.
    canvas.Refresh();
    auto& rect = *scene.CanvasObject().GetComponent<RectTransform>();
    // Matching the height gives 960 / 1920 = 0.5, so the 540 by 960 screen holds 1080 by 1920
    // canvas units.
    ExpectNear(rect.Size(), {1080, 1920});
    ExpectNear(rect.DrawnSize(), {540, 960});
    GameObject& corner = scene.CanvasObject().CreateChild("Corner");
    auto& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // The 100-unit square is drawn at half scale, 50 wide, so its centre lies 25 in from the
    // screen's corner.
    ExpectNear(cornerRect.WorldCenter().XY(), {540 - 25, 960 - 25});
}

}  // namespace
}  // namespace engine::ui
