/*
 * Checks that popups open, fill and close through events on the bus, using the real registry and
 * UI framework in a headless runtime. A test loads a scene with or without the popup service,
 * raises events and asks the framework what is open. Most checks follow the raise with no frame in
 * between, so showing and hiding must take effect before Raise returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/popups/ErrorMessagePopup.h"
#include "foundation/popups/ShowPopupHelper.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::HidePopupEvent;
using Marrowgate::EventManagement::ShowPopupOutOfQueueEvent;
using Marrowgate::EventManagement::GameEvents::SetErrorMessageEvent;
using Marrowgate::Helpers::ShowPopupHelper;
using Marrowgate::UI::Popups::ErrorMessagePopup;

constexpr const char* errorPopup = "PopupErrorMessage";
constexpr const char* dialogPopup = "PopupSinglePlayerDialog";

// A scene with the popup registry, the error popup's template and a plain dialog template; with
// or without the popup service.
void BuildScene(engine::Scene& scene, bool withService) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    auto& registry = canvas.AddComponent<engine::ui::PopupRegistry>();
    // The one difference between the two scenes: without this component the registry and templates
    // exist, but show events find no listener.
    if (withService) {
        canvas.AddComponent<ShowPopupHelper>();
    }

    engine::GameObject& error = canvas.CreateChild(errorPopup);
    error.AddComponent<engine::ui::RectTransform>();
    error.AddComponent<engine::ui::Popup>();
    auto& popup = error.AddComponent<ErrorMessagePopup>();
    engine::GameObject& message = error.CreateChild("Message");
    message.AddComponent<engine::ui::RectTransform>();
    // The label starts with other text, so a test that reads the raised message knows it was
    // really replaced.
    popup.errorMessageText = &message.AddComponent<engine::ui::Label>("template text");
    // Templates stay inactive, so the scene starts with no popup on screen and the error template
    // does not listen for its text.
    error.SetActive(false);
    registry.Register(errorPopup, error);

    engine::GameObject& dialog = canvas.CreateChild(dialogPopup);
    dialog.AddComponent<engine::ui::RectTransform>();
    dialog.AddComponent<engine::ui::Popup>();
    dialog.SetActive(false);
    registry.Register(dialogPopup, dialog);
}

class PopupServiceTest : public ::testing::Test {
protected:
    PopupServiceTest() {
        // Registering only stores the builders; a scene is built when a test loads it by name.
        runtime->Scenes().Register("WithService", [](engine::Scene& s) { BuildScene(s, true); });
        runtime->Scenes().Register("Bare", [](engine::Scene& s) { BuildScene(s, false); });
    }

    // Events arrive here as a GameEvent reference, so the bus has to choose listeners by the
    // object's runtime class, not by the type of the parameter.
    void Raise(const Marrowgate::EventManagement::GameEvent& e) {
        runtime->Get<EventManager>().Raise(e);
    }
    std::vector<engine::ui::Popup*> Open(const char* name) {
        return runtime->Get<engine::ui::UiFramework>().OpenPopups(name);
    }

    backends::headless::HeadlessRuntime runtime;
};

// The order of the two raises matters: the error popup listens for its text once it is open, so
// the show must come first and must have finished when the message is raised.
TEST_F(PopupServiceTest, ErrorPopupShowsTheTextRaisedRightAfterItsShow) {
    runtime.LoadScene("WithService");
    Raise(ShowPopupOutOfQueueEvent(errorPopup));
    Raise(SetErrorMessageEvent("Check your email"));

    const auto open = Open(errorPopup);
    ASSERT_EQ(open.size(), 1U);
    auto* label = open[0]->Owner().GetComponentInChildren<engine::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Check your email");
}

// With no error popup open the message has no listener, and the bus keeps no entry for it. The
// text is lost, not saved for a popup opened later.
TEST_F(PopupServiceTest, FillEventWithoutAnOpenErrorPopupIsDropped) {
    runtime.LoadScene("WithService");
    EXPECT_NO_THROW(Raise(SetErrorMessageEvent("nobody listens")));
    EXPECT_FALSE(runtime->Get<EventManager>().HasEntry<SetErrorMessageEvent>());
}

// The first hide comes before anything is open and must do nothing. The second takes the popup off
// the open list at once, and a second later its object can no longer be found in the scene.
TEST_F(PopupServiceTest, HideByNameHidesTheVisiblePopupAndIsHarmlessOtherwise) {
    runtime.LoadScene("WithService");
    EXPECT_NO_THROW(Raise(HidePopupEvent(dialogPopup)));

    Raise(ShowPopupOutOfQueueEvent(dialogPopup));
    ASSERT_EQ(Open(dialogPopup).size(), 1U);
    Raise(HidePopupEvent(dialogPopup));
    EXPECT_TRUE(Open(dialogPopup).empty());
    runtime.StepSeconds(1.0);
    EXPECT_EQ(runtime.Find(dialogPopup), nullptr);
}

// The error popup is registered in this scene too, so the empty result comes from the absent
// service and not from an unknown name.
TEST_F(PopupServiceTest, SceneWithoutThePopupServiceShowsNothing) {
    runtime.LoadScene("Bare");
    Raise(ShowPopupOutOfQueueEvent(errorPopup));
    EXPECT_TRUE(Open(errorPopup).empty());
}

}  // namespace
