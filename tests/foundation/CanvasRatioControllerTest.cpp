/*
 * Checks that CanvasRatioController sets its scaler to match the height on wide or moderately tall
 * screens and keeps the scene's own value on very tall ones. It decides when it becomes active and
 * again on the step after a resize.
 */
#include "foundation/ui/CanvasRatioController.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasScaler.h"

namespace {

TEST(CanvasRatioController, MatchesTheHeightOnScreensLessThanTwiceAsTallAsWide) {
    struct Case {
        int width;
        int height;
        float expectedMatch;
    };
    // Here q is height / width in whole numbers, so 2340 / 1080 gives 2; a q below 2 selects the
    // height.
    const Case cases[] = {
        {1080, 1920, 1.0F},  // q = 1
        {1080, 2340, 0.5F},  // q = 2: the scene's setting stays
        {1920, 1080, 1.0F},  // q = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        backends::headless::HeadlessRuntime runtime;
        runtime->Screen().SetSize(c.width, c.height);
        engine::GameObject& canvas = runtime->Scenes().CreateObject("Canvas");
        auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
        scaler.SetMatchWidthOrHeight(0.5F);
        // The canvas is off while the controller is added, so its scaler can be set before it
        // first becomes active and decides.
        canvas.SetActive(false);
        auto& controller = canvas.AddComponent<CanvasRatioController>();
        controller.scaler = engine::Handle<engine::ui::CanvasScaler>(&scaler);
        canvas.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.expectedMatch);
    }
}

TEST(CanvasRatioController, DecidesAgainWhenTheWindowIsResized) {
    backends::headless::HeadlessRuntime runtime;
    runtime->Screen().SetSize(1080, 2340);
    engine::GameObject& canvas = runtime->Scenes().CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetMatchWidthOrHeight(0.0F);
    canvas.SetActive(false);
    auto& controller = canvas.AddComponent<CanvasRatioController>();
    controller.scaler = engine::Handle<engine::ui::CanvasScaler>(&scaler);
    canvas.SetActive(true);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.0F);
    runtime->Screen().SetSize(1366, 768);
    runtime.Step();
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1.0F);
    runtime->Screen().SetSize(1080, 2340);
    runtime.Step();
    // The scene's value of 0 has to come back after the 1, so the controller must remember it.
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.0F);
}

}  // namespace
