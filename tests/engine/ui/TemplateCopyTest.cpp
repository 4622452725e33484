/*
 * Tests how Instantiate copies a UI template: a button with an image, a Row script and a captioned
 * child. The fixture builds the template in a headless scene for every test, and the tests copy it
 * under the canvas and compare the copy with the original. They look at references inside the
 * copied tree, at bound against run-time click listeners, at the active state, and at an input
 * field's labels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// A row component that knows its own label, as a list row's script does.
class Row : public Cloneable<Row> {
public:
    Handle<Label> caption;
    int clicks = 0;
    void Clicked() { ++clicks; }
    // Remap exchanges the template's Label for its counterpart in the copy. Without this step a
    // copied row would go on writing to the template's caption.
    void RemapReferences(const CopyMap& map) override { caption = map.Remap(caption); }
};

class TemplateCopyTest : public ::testing::Test {
protected:
    TemplateCopyTest() {
        template_ = &scene_.Element("RowTemplate", {270, 800}, {300, 60});
        UiTestScene::Panel(*template_);
        auto& button = template_->AddComponent<Button>();
        auto& row = template_->AddComponent<Row>();
        GameObject& caption = UiTestScene::Element(*template_, "Caption", {150, 30}, {280, 50});
        row.caption = &caption.AddComponent<Label>("template");
        // The bound listener names a component, so a copy can redirect it to its own Row; the
        // lambda after it captures the fixture and must not follow the copies.
        button.OnClickEvent().AddBound(row, &Row::Clicked);
        button.OnClickEvent().AddListener([this] { ++templateRuntimeClicks_; });
    }

    UiTestScene scene_;
    GameObject* template_ = nullptr;
    int templateRuntimeClicks_ = 0;
};

TEST_F(TemplateCopyTest, CopiesPointTheirInternalReferencesAtThemselves) {
    GameObject& copy = Instantiate(*template_, &scene_.CanvasObject());
    Row& row = *copy.GetComponent<Row>();
    ASSERT_TRUE(row.caption);
    EXPECT_EQ(&row.caption->Owner(), copy.FindChild("Caption"));
    row.caption->SetText("copy");
    EXPECT_EQ(template_->GetComponent<Row>()->caption->Text(), "template");

    // The bound click listener calls the copy's row; run-time listeners stay with the template.
    copy.GetComponent<Button>()->Click();
    EXPECT_EQ(row.clicks, 1);
    EXPECT_EQ(template_->GetComponent<Row>()->clicks, 0);
    EXPECT_EQ(templateRuntimeClicks_, 0);
}

TEST_F(TemplateCopyTest, RunTimeListenersOfEachCopyKeepTheirCapturedValues) {
    // The copies inherit the inactive state, so each has to be switched on below before it can be
    // tapped.
    template_->SetActive(false);
    std::vector<int> chosen;
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = Instantiate(*template_, &scene_.CanvasObject());
        EXPECT_FALSE(copy.ActiveSelf());  // copies take the template's active state
        copy.SetName("Copy" + std::to_string(i));
        copy.SetActive(true);
        copy.GetComponent<Button>()->OnClickEvent().AddListener(
            [&chosen, i] { chosen.push_back(i); });
        // Centres at 100, 200 and 300 keep the 60 px high rows apart, so a tap hits one copy.
        copy.Transform().SetPosition({270, 100.0f + 100.0f * static_cast<float>(i), 0});
    }
    // Tapping out of creation order must give 2, 0, 1; listeners sharing one captured value could
    // not produce that.
    for (const char* name : {"Copy2", "Copy0", "Copy1"}) {
        ASSERT_TRUE(scene_.Test().Tap(name));
    }
    EXPECT_EQ(chosen, (std::vector<int>{2, 0, 1}));
}

TEST_F(TemplateCopyTest, InputFieldCopiesShowTheirTextInTheirOwnLabels) {
    GameObject& field = scene_.Element("Field", {270, 400}, {300, 60});
    UiTestScene::Panel(field);
    UiTestScene::Element(field, "Text", {150, 30}, {280, 50}).AddComponent<Label>();
    UiTestScene::Element(field, "Placeholder", {150, 30}, {280, 50}).AddComponent<Label>("Name");
    auto& original = field.AddComponent<InputField>();

    GameObject& copy = Instantiate(field, &scene_.CanvasObject());
    auto& copied = *copy.GetComponent<InputField>();
    copied.SetText("Ana");
    EXPECT_EQ(copy.FindChild("Text")->GetComponent<Label>()->Text(), "Ana");
    // Entering text turns off the copy's placeholder, while the original field is still empty and
    // keeps its own.
    EXPECT_FALSE(copy.FindChild("Placeholder")->GetComponent<Label>()->Enabled());
    EXPECT_EQ(field.FindChild("Text")->GetComponent<Label>()->Text(), "");
    EXPECT_TRUE(original.Placeholder()->Enabled());
}

}  // namespace
}  // namespace engine::ui
