/*
 * Checks how a screen is placed inside its window when its aspect ratio is limited, and how points
 * map between the two. Each table row sets a limit and a window size, then compares the resulting
 * column and sends a point there and back.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, AWindowWiderThanTheWidestAspectHoldsACentredFullHeightColumn) {
    struct Case {
        int windowWidth;
        int windowHeight;
        int width;
        int left;
    };
    // For 1366x768 the width is 768 * 540 / 960 = 432, and the left edge (1366 - 432) / 2 = 467.
    // The square window gives 562.5, rounded to 563, and a left edge of 218.5, cut to 218.
    const Case cases[] = {
        {540, 960, 540, 0},      // the reference shape fills the window
        {1080, 2340, 1080, 0},   // taller than the reference: the whole window
        {1366, 768, 432, 467},   // landscape
        {1000, 1000, 563, 218},  // square
        {1536, 2048, 1152, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        engine::Screen screen;
        screen.SetWidestAspect(540.0f / 960.0f);
        screen.SetSize(c.windowWidth, c.windowHeight);
        EXPECT_EQ(screen.Width(), c.width);
        EXPECT_EQ(screen.Height(), c.windowHeight);
        EXPECT_EQ(screen.WindowWidth(), c.windowWidth);
        EXPECT_EQ(screen.Left(), c.left);
        // A window point maps into the column and back.
        const engine::Vector2 inside =
            screen.FromWindow({static_cast<float>(c.left) + 10.0f, 0.0f});
        EXPECT_FLOAT_EQ(inside.x, 10.0f);
        // Window points count down from the top and screen points up from the bottom, so window y
        // 0 becomes the full height.
        EXPECT_FLOAT_EQ(inside.y, static_cast<float>(c.windowHeight));
        EXPECT_FLOAT_EQ(screen.ToWindow(inside).x, static_cast<float>(c.left) + 10.0f);
    }
}

TEST(Screen, WithoutAWidestAspectFillsAnyWindow) {
    engine::Screen screen;
    screen.SetSize(1366, 768);
    EXPECT_EQ(screen.Width(), 1366);
    EXPECT_EQ(screen.Left(), 0);
}

}  // namespace
