/*
 * Builds the draw commands of one frame for a wide window with a narrow column in it, and checks
 * both their order and their positions.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

// A landscape window holding a portrait column: a backdrop covers the whole window, unclipped;
// everything else is clipped to the column.
TEST(Backdrop, CoversTheWindowWhileTheRestIsClippedToTheColumn) {
    uitest::UiTestScene scene;
    // The column is as high as the window, so it is 768 * 540 / 960 = 432 wide and starts at (1366
    // - 432) / 2 = 467.
    scene.Runtime().Screen().SetWidestAspect(540.0f / 960.0f);
    scene.Runtime().Screen().SetSize(1366, 768);
    auto& backdrop = scene.CanvasObject().AddComponent<engine::ui::Image>();
    backdrop.SetBackdrop(true);
    auto& button = uitest::UiTestScene::Element(scene.CanvasObject(), "Button", {216.0f, 100.0f},
                                                {100.0f, 50.0f});
    button.AddComponent<engine::ui::Image>();

    platform::DrawList list;
    engine::ui::BuildFrame(scene.Runtime(), list);
    // Stops before the fixed indexes below would run past the end. The expected order is clip on,
    // clip off, backdrop, clip on, button.
    ASSERT_GE(list.commands.size(), 5U);
    const auto& clip = std::get<platform::ClipCommand>(list.commands[0]);
    EXPECT_TRUE(clip.enabled);
    EXPECT_FLOAT_EQ(clip.area.x, 467.0f);
    EXPECT_FLOAT_EQ(clip.area.width, 432.0f);
    EXPECT_FALSE(std::get<platform::ClipCommand>(list.commands[1]).enabled);
    const auto& fill = std::get<platform::FillCommand>(list.commands[2]);
    EXPECT_LE(fill.destination.x, 0.5f);
    EXPECT_GE(fill.destination.x + fill.destination.width, 1365.5f);
    EXPECT_TRUE(std::get<platform::ClipCommand>(list.commands[3]).enabled);
    const auto& drawn = std::get<platform::FillCommand>(list.commands[4]);
    // The button's centre is at 216 in the column and it is 100 wide, so its left edge is 216 - 50
    // = 166 from the column's edge.
    EXPECT_FLOAT_EQ(drawn.destination.x, 467.0f + 166.0f);
}

}  // namespace
