/*
 * Tests a scroll view whose content is a vertical stack of copied button rows, sized to fit them.
 * Drags and wheel events go through the scene's input, and the content's local height and the
 * rows' click counters show which part took the gesture. A scroll has to cancel the press on a
 * row, while a plain tap, or a drag with scrolling off, must still click. Other cases cover the
 * limits at both ends and rows outside the view.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// A 300 × 400 scroll view centred on the screen whose content stacks copies of a 300 × 100 row
// template (a button with a label), 10 apart, growing with them.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        GameObject& view = scene_.Element("Scroll", {270, 480}, {300, 400});
        UiTestScene::Panel(view);
        scroll_ = &view.AddComponent<ScrollRect>();
        GameObject& content = view.CreateChild("Content");
        content_ = &content.AddComponent<RectTransform>();
        // Stretched across the view's width and hung from its top edge by a top pivot, so added
        // rows make the content grow downwards.
        content_->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto& group = content.AddComponent<VerticalLayoutGroup>();
        group.SetSpacing(10);
        group.SetPadding({0, 0, 5, 5});
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll_->SetContent(content_);

        // The template is a child of the view, not of the content, so the stack does not count it
        // as a row.
        row_ = &UiTestScene::Element(view, "Row", {0, 0}, {300, 100});
        UiTestScene::Panel(*row_);
        row_->AddComponent<Button>();
        GameObject& caption = UiTestScene::Element(*row_, "Caption", {150, 50}, {280, 80});
        caption.AddComponent<Label>("row");
        row_->SetActive(false);
    }

    std::vector<GameObject*> AddRows(int count) {
        std::vector<GameObject*> rows;
        for (int i = 0; i < count; ++i) {
            GameObject& copy = Instantiate(*row_, &content_->Owner());
            copy.SetName("Row" + std::to_string(i));
            // Copies come from an inactive template and have to be switched on before they are
            // laid out and tapped.
            copy.SetActive(true);
            rows.push_back(&copy);
        }
        // Lays out at once, so tests can read sizes and positions without stepping a frame.
        RebuildLayout(content_->Owner());
        return rows;
    }

    // Rests at 200, the view's top edge measured from its centre, and grows by the distance
    // scrolled.
    float ContentY() const { return content_->Owner().Transform().LocalPosition().y; }

    UiTestScene scene_;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    GameObject* row_ = nullptr;
};

TEST_F(ScrollViewTest, StacksCopiedRowsFromTheTopAndSizesTheContent) {
    const auto rows = AddRows(3);
    EXPECT_FLOAT_EQ(content_->Size().y, 5 + 3 * 100 + 2 * 10 + 5);
    const float top = 480 + 200;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* rect = rows[static_cast<std::size_t>(i)]->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->Size().x, 300);
        // The view's top is at 680; less the padding and half a row that puts row 0 at 625, then
        // 515 and 405, each 110 lower for the row and its gap.
        EXPECT_FLOAT_EQ(rect->WorldCenter().y, top - 5 - 50 - 110.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(rect->WorldCenter().x, 270);
    }
}

TEST_F(ScrollViewTest, ADragScrollsAndCancelsTheRowPressATapClicks) {
    const auto rows = AddRows(6);  // 660 tall in a 400 view: 260 to scroll
    int clicks = 0;
    rows[0]->GetComponent<Button>()->OnClickEvent().AddListener([&clicks] { ++clicks; });

    ASSERT_TRUE(scene_.Test().Tap("Row0"));
    EXPECT_EQ(clicks, 1);

    auto& input = scene_.Runtime().Input();
    input.Press({270, 620});
    input.Move({270, 625});
    // The content follows the whole distance from the press, 720 - 620 = 100, including the small
    // first move of 5.
    input.Move({270, 720});
    input.Release({270, 720});
    scene_.Test().Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(ContentY(), 200 + 100);

    // Dragging far past the end stops where the content's bottom meets the view's.
    input.Press({270, 300});
    input.Move({270, 900});
    input.Release({270, 900});
    scene_.Test().Step();
    EXPECT_FLOAT_EQ(ContentY(), 200 + 260);
    EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, AWheelTurnDuringAPressCancelsIt) {
    const auto rows = AddRows(6);
    int clicks = 0;
    rows[0]->GetComponent<Button>()->OnClickEvent().AddListener([&clicks] { ++clicks; });
    auto& input = scene_.Runtime().Input();
    input.Press({270, 625});
    // The wheel event's y of 335 is 960 - 625, the press point measured from the opposite edge, so
    // the wheel turns over the pressed row.
    input.Push(platform::ScrollEvent{{270, 335}, 0, -1});
    // One notch scrolls by 40 and row 0 moves up with the content. Releasing 40 higher keeps the
    // pointer on the row, so the missing click is due to the cancelled press and not to a release
    // elsewhere.
    input.Release({270, 625 + 40});
    scene_.Test().Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(rows[0]->GetComponent<Button>()->IsPressed());
    EXPECT_FLOAT_EQ(ContentY(), 200 + 40);
}

TEST_F(ScrollViewTest, WheelScrollsTheViewUnderThePointerOnly) {
    AddRows(6);
    scene_.Runtime().Input().Push(platform::ScrollEvent{{270, 480}, 0, -2});
    scene_.Test().Step();
    EXPECT_FLOAT_EQ(ContentY(), 200 + 80);
    scene_.Runtime().Input().Push(platform::ScrollEvent{{10, 10}, 0, -2});  // window point, off it
    scene_.Test().Step();
    EXPECT_FLOAT_EQ(ContentY(), 200 + 80);
    // Ten notches back would be 400, far more than the 80 scrolled, so the content stops at its
    // top.
    scene_.Runtime().Input().Push(platform::ScrollEvent{{270, 480}, 0, 10});
    scene_.Test().Step();
    EXPECT_FLOAT_EQ(ContentY(), 200);
}

TEST_F(ScrollViewTest, WithScrollingOffTheRowKeepsItsPressAndTheStateStays) {
    const auto rows = AddRows(6);
    int clicks = 0;
    rows[1]->GetComponent<Button>()->OnClickEvent().AddListener([&clicks] { ++clicks; });
    scroll_->SetEnabled(false);
    auto& input = scene_.Runtime().Input();
    // Row 1 spans 465 to 565, so press and release both fall on it, and without scrolling the
    // 20-unit move still ends in a click.
    input.Press({270, 510});
    input.Move({270, 530});
    input.Release({270, 530});
    scene_.Test().Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(ContentY(), 200);
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheViewTakeNoTaps) {
    const auto rows = AddRows(6);
    int clicks = 0;
    rows[5]->GetComponent<Button>()->OnClickEvent().AddListener([&clicks] { ++clicks; });
    // Row 5 (centred at y 75) lies below the view until scrolled to it.
    scene_.Test().TapAt({270, 75});
    EXPECT_EQ(clicks, 0);
    // Zero is the bottom end: the content rises by 260, bringing row 5 from 75 to 335, inside the
    // view's 280 to 680.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    ASSERT_TRUE(scene_.Test().Tap("Row5"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
