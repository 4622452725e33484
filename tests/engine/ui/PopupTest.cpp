/*
 * Tests the life of popups from showing through animation to destruction, by way of UiFramework
 * and a PopupRegistry of inactive templates. Showing a name makes an active copy of its template,
 * and the copy's FillTarget joins a small bus on activation and leaves it on deactivation. Fill
 * writes a text to the targets on the bus at that moment, so the text a popup ends up with tells
 * whether it was listening. Steps of simulated time carry the show and hide animations forward,
 * and queued popups are checked against ones that skip the queue.
 */
#include "engine/ui/Popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PopupRegistry.h"
#include "engine/ui/UiFramework.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

class FillTarget;

// Stands in for the app's event bus: a popup's component listens while it is active.
struct Listeners {
    // Holds handles rather than pointers, so Fill can tell when a target no longer exists.
    std::vector<Handle<FillTarget>> active;
    void Fill(const std::string& text);
};

// Cloneable, so a popup copied from a template gets its own target with the template's text and
// the same bus pointer.
class FillTarget : public Cloneable<FillTarget> {
public:
    explicit FillTarget(Listeners& bus) : bus_(&bus) {}
    std::string text = "template text";
    int inactiveCount = 0;

protected:
    void BecameActive() override { bus_->active.emplace_back(this); }
    void BecameInactive() override {
        ++inactiveCount;
        std::erase_if(bus_->active, [this](const auto& h) { return h.Get() == this; });
    }

private:
    Listeners* bus_;
};

void Listeners::Fill(const std::string& text) {
    // Walks a copy of the list, so a listener joining or leaving during the loop cannot invalidate
    // the iteration. Handles whose target is gone are skipped.
    for (const auto& listener : std::vector(active)) {
        if (FillTarget* target = listener.Get()) {
            target->text = text;
        }
    }
}

class PopupTest : public ::testing::Test {
protected:
    // Builds two templates, each named after its registry key, and deactivates them. An inactive
    // template is off the bus, so a fill changes the shown copies and leaves the template text
    // alone.
    PopupTest() {
        GameObject& layer = scene_.Element("Popups", {270, 480}, {540, 960});
        registry_ = &layer.AddComponent<PopupRegistry>();
        for (const char* name : {"PopupErrorMessage", "PopupFinishForm"}) {
            GameObject& popupTemplate = UiTestScene::Element(layer, name, {270, 480}, {400, 300});
            UiTestScene::Panel(popupTemplate);
            popupTemplate.AddComponent<Popup>();
            popupTemplate.AddComponent<FillTarget>(bus_);
            popupTemplate.SetActive(false);
            registry_->Register(name, popupTemplate);
        }
    }

    UiFramework& Ui() { return scene_.Runtime().Get<UiFramework>(); }
    // Long enough for any show or hide animation.
    void Settle() { scene_.Test().StepSeconds(0.5); }

    // Outlives the scene, whose popups leave it as they are destroyed.
    Listeners bus_;
    UiTestScene scene_;
    PopupRegistry* registry_ = nullptr;
};

TEST_F(PopupTest, ShowMakesAnActiveCopyBeforeItReturnsSoTheFillEventReachesIt) {
    Popup* popup = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Owner().ActiveInHierarchy());
    EXPECT_EQ(popup->GetState(), Popup::State::Showing);
    // No frame is stepped between the show and this fill, so the text arrives only if the copy
    // joined the bus inside the show call.
    bus_.Fill("Check your email");
    EXPECT_EQ(popup->Owner().GetComponent<FillTarget>()->text, "Check your email");
    // The object still found under the template's name stays inactive, so showing did not switch
    // on the template itself.
    EXPECT_FALSE(registry_->Owner().FindChild("PopupErrorMessage")->ActiveSelf());

    Settle();
    EXPECT_EQ(popup->GetState(), Popup::State::Visible);
    EXPECT_FLOAT_EQ(popup->Owner().Transform().LocalScale().x, 1.0f);
}

TEST_F(PopupTest, NotFilledShowsTheTemplateText) {
    Popup* popup = Ui().ShowPopupOutOfQueue("PopupFinishForm");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner().GetComponent<FillTarget>()->text, "template text");
}

struct HideCase {
    const char* name;
    double firstHideAfter;   // seconds after the show
    double secondHideAfter;  // seconds after the first hide; negative: none
};

class PopupHide : public PopupTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PopupHide, HidesOnceThenLeavesTheBusAndIsDestroyed) {
    const HideCase& c = GetParam();
    // Handles, not pointers, because the popup and its target are destroyed during the test and
    // must then read as empty.
    Handle<Popup> popup = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    ASSERT_TRUE(popup);
    Handle<FillTarget> target = popup->Owner().GetComponent<FillTarget>();
    scene_.Test().StepSeconds(c.firstHideAfter);
    Ui().HidePopup("PopupErrorMessage");
    EXPECT_EQ(popup->GetState(), Popup::State::Hiding);
    if (c.secondHideAfter >= 0.0) {
        // The popup is used again right after this wait, so secondHideAfter has to be shorter than
        // the hide animation.
        scene_.Test().StepSeconds(c.secondHideAfter);
        Ui().HidePopup("PopupErrorMessage");
        popup->Hide();
    }
    if (popup) {
        // Still on the bus while its hide animation runs.
        EXPECT_EQ(popup->GetState(), Popup::State::Hiding);
        bus_.Fill("late fill");
        EXPECT_EQ(target->text, "late fill");
    }
    Settle();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(target);
    EXPECT_TRUE(bus_.active.empty());
    EXPECT_TRUE(Ui().OpenPopups().empty());
}

// A first hide at 0.05 seconds interrupts the show animation, while 0.5, the time Settle uses,
// lets it finish. The last two cases hide again at once and 0.05 seconds into the hide, where a
// repeat must neither restart nor undo it.
INSTANTIATE_TEST_SUITE_P(Timings, PopupHide,
                         ::testing::Values(HideCase{"DuringShow", 0.05, -1},
                                           HideCase{"WhenVisible", 0.5, -1},
                                           HideCase{"TwiceWhenVisible", 0.5, 0.0},
                                           HideCase{"AgainDuringHide", 0.5, 0.05}),
                         [](const auto& param) { return std::string(param.param.name); });

// A hide that began from full size would make the popup jump larger on its first step. The scale
// must instead be smaller after one step than at the moment of hiding.
TEST_F(PopupTest, HidingDuringTheShowShrinksBackFromWhereItWas) {
    Popup* popup = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    scene_.Test().StepSeconds(0.1);
    const float scaleAtHide = popup->Owner().Transform().LocalScale().x;
    EXPECT_GT(scaleAtHide, Popup::kHiddenScale);
    EXPECT_LT(scaleAtHide, 1.0f);
    popup->Hide();
    scene_.Test().Step();
    EXPECT_LT(popup->Owner().Transform().LocalScale().x, scaleAtHide);
}

TEST_F(PopupTest, SeveralOfOneNameEachGetTheFillAndAllHideByName) {
    Popup* first = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    Popup* second = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    Ui().ShowPopupOutOfQueue("PopupFinishForm");
    ASSERT_NE(first, second);
    bus_.Fill("both");
    EXPECT_EQ(first->Owner().GetComponent<FillTarget>()->text, "both");
    EXPECT_EQ(second->Owner().GetComponent<FillTarget>()->text, "both");
    // The newest draws on top: it is the later sibling.
    EXPECT_GT(second->Owner().SiblingIndex(), first->Owner().SiblingIndex());

    // One call by name closes both copies, and the differently named popup is the single one left
    // open.
    Ui().HidePopup("PopupErrorMessage");
    Settle();
    ASSERT_EQ(Ui().OpenPopups().size(), 1U);
    EXPECT_EQ(Ui().OpenPopups().front()->Name(), "PopupFinishForm");
}

TEST_F(PopupTest, AnimationsRunOnRealTimeWhileTheGameClockStands) {
    // With a scale of zero game time does not advance, so an animation driven by it would never
    // reach Visible or finish hiding.
    scene_.Runtime().Time().SetTimeScale(0.0);
    Handle<Popup> popup = Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    Settle();
    EXPECT_EQ(popup->GetState(), Popup::State::Visible);
    popup->Hide();
    Settle();
    EXPECT_FALSE(popup);
}

TEST_F(PopupTest, UnknownNamesAndScenesWithoutARegistryShowNothingAndLog) {
    EXPECT_EQ(Ui().ShowPopupOutOfQueue("PopupNoSuchThing"), nullptr);
    EXPECT_TRUE(scene_.Test().LogContains("no popup named \"PopupNoSuchThing\""));

    // A disabled registry counts as none: the name is still registered, yet the show returns null
    // and logs a different message.
    registry_->SetEnabled(false);
    EXPECT_EQ(Ui().ShowPopupOutOfQueue("PopupErrorMessage"), nullptr);
    EXPECT_TRUE(scene_.Test().LogContains("no popup registry"));
    // Hiding a name with no open popup is allowed and has no effect on the bus.
    Ui().HidePopup("PopupErrorMessage");
    EXPECT_TRUE(bus_.active.empty());
}

TEST_F(PopupTest, AQueuedShowWaitsForTheOpenQueuedPopupToHide) {
    Ui().ShowPopup("PopupErrorMessage");
    Ui().ShowPopup("PopupFinishForm");
    ASSERT_EQ(Ui().OpenPopups().size(), 1U);
    EXPECT_TRUE(Ui().HasVisibleQueuedPopup());
    // An out-of-queue popup does not wait.
    Ui().ShowPopupOutOfQueue("PopupErrorMessage");
    EXPECT_EQ(Ui().OpenPopups().size(), 2U);

    // Closes the queued error popup, which lets the waiting form open. The out-of-queue error
    // popup stays, so the check below asks for the form by name.
    Ui().HideQueuedPopup();
    Settle();
    const auto open = Ui().OpenPopups("PopupFinishForm");
    ASSERT_EQ(open.size(), 1U);
    EXPECT_TRUE(open.front()->IsQueued());
}

}  // namespace
}  // namespace engine::ui
