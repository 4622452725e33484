/*
 * Checks that a frame step lays out a vertical column again after something about it changed since
 * the previous frame. Each case prepares a column, steps one frame so the engine settles on what
 * lays out, applies its change, adds a row and steps again. The row positions are compared before
 * and after that second step, so a change the frame missed shows up as a row left where it was
 * created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// A 200 × 400 column of 100-tall rows on the screen canvas; a frame stacks them from its top.
struct Column {
    UiTestScene scene;
    GameObject* column = nullptr;

    Column() {
        column = &scene.Element("Column", {270, 480}, {200, 400});
        column->AddComponent<VerticalLayoutGroup>();
        AddRow();
        AddRow();
    }
    // Rows start at {20, 20}, away from any stacked slot, so a new row breaks Stacked() until a
    // layout runs.
    void AddRow() {
        UiTestScene::Element(*column, "Row" + std::to_string(column->ChildCount()), {20, 20},
                             {200, 100});
    }
    // Compares exactly: row i's centre must be 50 + 100 * i below the top, so -50, -150 and -250
    // for three rows.
    [[nodiscard]] bool Stacked() const {
        for (std::size_t i = 0; i < column->ChildCount(); ++i) {
            const auto* rect = column->Child(i)->GetComponent<RectTransform>();
            if (rect->AnchoredPosition().y != -50.0f - 100.0f * static_cast<float>(i)) {
                return false;
            }
        }
        return true;
    }
    VerticalLayoutGroup& Group() { return *column->GetComponent<VerticalLayoutGroup>(); }
};

// The frame remembers which objects lay out; each change after the first frame, and the row
// added after it, must reach it.
TEST(LayoutFrame, LaysOutWhatChangedSinceTheLastFrame) {
    struct Case {
        const char* what;
        std::function<void(Column&)> before;
        std::function<void(Column&)> change;
    };
    const Case cases[] = {
        {"group added", [](Column& c) { Destroy(c.Group()); },
         [](Column& c) { c.column->AddComponent<VerticalLayoutGroup>(); }},
        {"group enabled", [](Column& c) { c.Group().SetEnabled(false); },
         [](Column& c) { c.Group().SetEnabled(true); }},
        {"column activated", [](Column& c) { c.column->SetActive(false); },
         [](Column& c) { c.column->SetActive(true); }},
        {"column moved into the canvas",
         [](Column& c) {
             c.column->SetParent(&c.scene.Runtime().Scenes().CreateObject("Outside"));
         },
         [](Column& c) { c.column->SetParent(&c.scene.CanvasObject()); }},
        {"nothing else", [](Column&) {}, [](Column&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column column;
        c.before(column);
        column.scene.Test().Step();
        c.change(column);
        column.AddRow();
        // Proves the change and the new row did not lay out at once, so the step below gets the
        // credit.
        EXPECT_FALSE(column.Stacked());
        column.scene.Test().Step();
        EXPECT_TRUE(column.Stacked());
    }
}

}  // namespace
}  // namespace engine::ui
