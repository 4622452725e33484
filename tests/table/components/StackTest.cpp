/*
 * Checks the capture pile of the card table that TableFixture builds. A tap reaches the table
 * controller as StackClicked only while the pile glows, and ending the glow puts the normal sprite
 * back and leaves the hit box off. The placement cases rebuild the table at several screen sizes
 * and compare the pile's scale, right edge and height with values worked out from the camera.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

TEST(CapturePile, TakesAReleaseOnlyWhileItGlows) {
    TableFixture fixture;
    auto& stack = *fixture.table.stackController;
    ASSERT_TRUE(fixture.runtime.Tap("Stack"));
    EXPECT_EQ(fixture.Controller().Count("StackClicked"), 0);
    stack.ShowStackGlow(true);
    EXPECT_EQ(stack.thisSprite->GetSprite(), stack.stackGlowSprite);
    ASSERT_TRUE(fixture.runtime.Tap("Stack"));
    EXPECT_EQ(fixture.Controller().Count("StackClicked"), 1);
    stack.ShowStackGlow(false);
    EXPECT_EQ(stack.thisSprite->GetSprite(), stack.stackNormalSprite);
    EXPECT_FALSE(fixture.table.stack->GetComponent<engine::HitBox>()->Enabled());
}

struct ScreenCase {
    int width;
    int height;
    // True expects y = -2.9 in place of -3.2.
    bool lifted;
};

class CapturePilePlacement : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CapturePilePlacement, SitsOnTheRightEdgeAndRisesOnShortScreens) {
    const ScreenCase c = GetParam();
    backends::headless::HeadlessRuntimeOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    TableFixture fixture(options);
    // Half the visible width in world units, from the camera's orthographic size of 5: 1080 × 1920
    // gives 10 / 1920 * 1080 * 0.5 = 2.8125, so the expected scale is 0.46875.
    const float halfWidth =
        5.0F * 2.0F / static_cast<float>(c.height) * static_cast<float>(c.width) * 0.5F;
    engine::GameObject& stack = *fixture.table.stack;
    EXPECT_FLOAT_EQ(stack.Transform().LocalScale().x, halfWidth / 6.0F);
    const engine::Rect bounds = fixture.table.stackController->thisSprite->Bounds();
    EXPECT_NEAR(bounds.x + bounds.width, halfWidth, 1e-4F);
    EXPECT_NEAR(stack.Transform().Position().y, c.lifted ? -3.2F + 0.3F : -3.2F, 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(Screens, CapturePilePlacement,
                         ::testing::Values(ScreenCase{1080, 1920, true},
                                           ScreenCase{1080, 2160, false},
                                           ScreenCase{1080, 2400, false},
                                           ScreenCase{1200, 1000, true}));

}  // namespace
}  // namespace tabletest
