/*
 * Runs short text scripts against a UI scene and compares what they print, or the error they stop
 * with. Steps name objects by path, and two popups holding a button of the same name make the
 * paths matter. Click counters on one button show whether a tap was delivered. Further cases put a
 * veil over the targets, where a step must fail before any input is sent.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "backends/headless/ScriptRunner.h"
#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// Two popups with a captioned button of the same name each, as the scene data builds them.
class ScriptedInput : public ::testing::Test {
protected:
    ScriptedInput() {
        // Added first, so the bare name SoundButton finds this popup's button; the tests rely on
        // that order.
        AddPopup("PopupRules", {270, 700}, "Rules");
        sound_ = &AddPopup("PopupOptions", {270, 300}, "Sound: On");
    }

    // Child positions count from the parent's lower left corner, so {200, 150} in a 400 by 300
    // popup is its middle.
    Button& AddPopup(const std::string& name, Vector2 centre, const std::string& caption) {
        GameObject& popup = scene_.Element(name, centre, {400, 300});
        GameObject& frame = UiTestScene::Element(popup, "Frame", {200, 150}, {380, 280});
        GameObject& object = UiTestScene::Element(frame, "SoundButton", {190, 140}, {300, 80});
        UiTestScene::Panel(object);
        auto& button = object.AddComponent<Button>();
        // The caption covers most of the button, so it is taken out of hit testing to let taps on
        // it reach the button.
        UiTestScene::Element(object, "Text", {150, 40}, {280, 60})
            .AddComponent<Label>(caption)
            .SetRaycastTarget(false);
        return button;
    }

    // Returns the printed text, or only the error if a step fails; anything printed before the
    // failure is dropped. A script that does not parse makes std::get throw, which fails the test.
    std::string Run(const char* script) {
        std::ostringstream out;
        backends::headless::ScriptRunner runner(scene_.Test(), out);
        const auto steps = std::get<std::vector<backends::headless::ScriptStep>>(
            backends::headless::ParseScript(script));
        if (auto error = runner.Run(steps)) {
            return "error: " + error->Message();
        }
        return out.str();
    }

    UiTestScene scene_;
    Button* sound_ = nullptr;
};

// A path may leave out levels in between, as Frame is here, and a tap aimed at the Text lands on
// the button that holds it. Both taps therefore count.
TEST_F(ScriptedInput, StepsAddressObjectsByPathAndPrintAButtonsCaption) {
    int clicks = 0;
    sound_->OnClickEvent().AddListener([&clicks] { ++clicks; });
    EXPECT_EQ(Run("print SoundButton\n"
                  "print PopupOptions/SoundButton\n"
                  "print PopupOptions/SoundButton/Text\n"
                  "tap PopupOptions/SoundButton\n"
                  "tap PopupOptions/Frame/SoundButton/Text\n"),
              "Rules\nSound: On\nSound: On\n");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Run("tap PopupOptions/Rules"),
              "error: line 1: no active object named \"PopupOptions/Rules\"");
}

TEST_F(ScriptedInput, ATapThatWouldLandOnAnotherObjectFailsNamingBothAndTouchesNothing) {
    int clicks = 0;
    sound_->OnClickEvent().AddListener([&clicks] { ++clicks; });
    GameObject& cameraObject = scene_.Runtime().Scenes().CreateObject("Camera", "MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(4.8f);
    scene_.Runtime().Scenes().CreateObject("Card").AddComponent<HitBox>(Vector2{10, 10});
    // Drawn over both the button and the card.
    UiTestScene::Panel(scene_.Element("Veil", {270, 480}, {540, 960})).SetBlocksWorldInput(true);

    EXPECT_EQ(Run("tap PopupOptions/SoundButton"),
              "error: line 1: tap on \"PopupOptions/SoundButton\" lands on \"Veil\"");
    EXPECT_EQ(Run("press Card"), "error: line 1: press on \"Card\" lands on \"Veil\"");
    EXPECT_EQ(clicks, 0);
    // The failed press left nothing held down, so it was refused before reaching the input and not
    // undone afterwards.
    EXPECT_EQ(scene_.Runtime().Input().PressedObject(), nullptr);
}

}  // namespace
}  // namespace engine::ui
