/*
 * Checks that a panel's anchors become the safe area's share of the screen, both when it wakes and
 * after the area changes.
 */
#include "foundation/helpers/SafeArea.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace {

using Marrowgate::Helpers::SafeArea;

class SafeAreaTest : public ::testing::Test {
protected:
    // Points rect at the newest panel, so a test must read the anchors before adding another.
    SafeArea& AddPanel(bool onlyTop) {
        engine::GameObject& object = runtime->Scenes().CreateObject("SafePanel");
        rect = &object.AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        // Added inactive first so the scene data (onlyTop) is set before the wake.
        object.SetActive(false);
        auto& area = object.AddComponent<SafeArea>();
        area.onlyTop = onlyTop;
        object.SetActive(true);
        return area;
    }

    backends::headless::HeadlessRuntime runtime;
    engine::ui::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaTest, AnchorsThePanelToTheSafeAreaShareOfTheScreen) {
    struct Case {
        bool onlyTop;
        engine::Vector2 anchorMin;
    };
    // The area starts at 120 and is 2100 high, so its top is 2220 of 2340, about 0.949. The bottom
    // anchor is 120 / 2340, about 0.051, or stays 0 with onlyTop.
    for (const Case& c : {Case{false, {0.0F, 120.0F / 2340.0F}}, Case{true, {0.0F, 0.0F}}}) {
        SCOPED_TRACE(c.onlyTop);
        runtime->Screen().SetSize(1080, 2340);
        runtime->Screen().SetSafeArea({0.0F, 120.0F, 1080.0F, 2100.0F});
        SafeArea& area = AddPanel(c.onlyTop);
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1.0F);
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, 2220.0F / 2340.0F);
        EXPECT_FLOAT_EQ(area.SafeAreaPositionY, 120.0F);
        // Removes this panel before the next case creates one with the same name.
        area.Owner().Destroy();
        runtime.Step();
    }
}

// The area changes after the panel woke, so one step must pick it up: 60 + 2200 puts the top at
// 2260.
TEST_F(SafeAreaTest, FollowsAChangedSafeAreaWithinOneFrame) {
    runtime->Screen().SetSize(1080, 2340);
    SafeArea& area = AddPanel(false);
    runtime->Screen().SetSafeArea({0.0F, 60.0F, 1080.0F, 2200.0F});
    runtime.Step();
    EXPECT_FLOAT_EQ(area.SafeAreaPositionY, 60.0F);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 2260.0F / 2340.0F);
}

}  // namespace
