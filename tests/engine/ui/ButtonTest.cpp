/*
 * Drives a button through simulated presses and taps and checks which listeners run, what is drawn
 * and whether the press also reaches hit boxes in the world below. The fixture puts an image, a
 * button and a Clicks component on one object; listeners write to Clicks, and the tests compare
 * that record after the frames have run. The world tests add a camera and a card with a hit box,
 * and count its presses separately from the button's clicks.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// Serves as the target of a bound listener as well as the record of the order in which listeners
// ran.
class Clicks : public Component {
public:
    void Note(std::string what) { seen.push_back(std::move(what)); }
    std::vector<std::string> seen;
};

class ButtonTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and each of these uses an earlier
    // one: the scene makes the object, and the object holds the three components.
    ButtonTest()
        : object_(scene_.Element("Button", {270, 480}, {200, 80})),
          image_(UiTestScene::Panel(object_)),
          button_(object_.AddComponent<Button>()),
          clicks_(object_.AddComponent<Clicks>()) {}

    UiTestScene scene_;
    GameObject& object_;
    Image& image_;
    Button& button_;
    Clicks& clicks_;
};

TEST_F(ButtonTest, RunsBoundListenersFirstThenRunTimeOnesEachTimeAdded) {
    button_.OnClickEvent().AddListener([this] { clicks_.Note("runtime"); });
    // Added after the first run-time listener but expected to run before it, so the kind of
    // listener decides the order, not the time of adding.
    button_.OnClickEvent().AddBound(
        clicks_, std::function<void(Clicks&)>([](Clicks& c) { c.Note("bound"); }));
    const auto twice = [this] { clicks_.Note("twice"); };
    button_.OnClickEvent().AddListener(twice);
    button_.OnClickEvent().AddListener(twice);

    ASSERT_TRUE(scene_.Test().Tap("Button"));
    EXPECT_EQ(clicks_.seen, (std::vector<std::string>{"bound", "runtime", "twice", "twice"}));

    // Removes the run-time listeners; the bound one stays and still answers the next tap.
    button_.OnClickEvent().RemoveAllListeners();
    clicks_.seen.clear();
    ASSERT_TRUE(scene_.Test().Tap("Button"));
    EXPECT_EQ(clicks_.seen, (std::vector<std::string>{"bound"}));
}

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverItWhileInteractable) {
    button_.OnClickEvent().AddListener([this] { clicks_.Note("click"); });
    struct Step {
        const char* what;
        bool interactable;
        Vector2 release;
        bool clicks;
    };
    // The button spans 170 to 370 across and 440 to 520 down, so {280, 470} is a release at
    // another point still inside it and {20, 20} is well outside.
    const Step steps[] = {
        {"inside", true, {280, 470}, true},
        {"released outside", true, {20, 20}, false},
        {"not interactable", false, {270, 480}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        clicks_.seen.clear();
        button_.SetInteractable(step.interactable);
        // Press and release fall in separate frames, so the button handles the press before the
        // pointer is let go somewhere else.
        scene_.Runtime().Input().Press({270, 480});
        scene_.Test().Step();
        scene_.Runtime().Input().Release(step.release);
        scene_.Test().Step();
        EXPECT_EQ(clicks_.seen.size(), step.clicks ? 1U : 0U);
        EXPECT_FALSE(button_.IsPressed());
    }
}

TEST_F(ButtonTest, ADisabledCanvasNeitherDrawsNorTakesTaps) {
    button_.OnClickEvent().AddListener([this] { clicks_.Note("click"); });
    scene_.CanvasObject().GetComponent<Canvas>()->SetEnabled(false);
    scene_.Test().TapAt({270, 480});
    EXPECT_TRUE(clicks_.seen.empty());
    platform::DrawList list;
    BuildFrame(scene_.Runtime(), list);
    EXPECT_TRUE(list.commands.empty());
    // The same tap and the same drawing are repeated with the canvas enabled, which shows that the
    // canvas alone held them back.
    scene_.CanvasObject().GetComponent<Canvas>()->SetEnabled(true);
    scene_.Test().TapAt({270, 480});
    EXPECT_EQ(clicks_.seen.size(), 1U);
    BuildFrame(scene_.Runtime(), list);
    EXPECT_EQ(list.commands.size(), 1U);
}

TEST_F(ButtonTest, DimsItsGraphicWhileNotInteractable) {
    button_.SetInteractable(false);
    EXPECT_LT(image_.Tint().a, 1.0f);
    button_.SetInteractable(true);
    // The full tint has to come back exactly, so dimming must not build up over repeated changes.
    EXPECT_EQ(image_.Tint(), (Color{1, 1, 1, 1}));
}

// A 2D hit box under the button, seen through a camera that maps world units to pixels.
class PressCounter : public Component {
public:
    int presses = 0;

protected:
    void Pressed() override { ++presses; }
};

TEST_F(ButtonTest, HitBoxesBeneathTakePressesUnlessTheUiBlocks) {
    GameObject& cameraObject = scene_.Runtime().Scenes().CreateObject("Camera", "MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(4.8f);
    GameObject& card = scene_.Runtime().Scenes().CreateObject("Card");
    // Large enough for the tap in the middle and the one near the corner both to land on the card.
    card.AddComponent<HitBox>(Vector2{10, 10});
    auto& pressed = card.AddComponent<PressCounter>();

    // The button lies under this tap too, yet its image does not block world input yet, so the
    // card is pressed as well.
    scene_.Test().TapAt({270, 480});
    EXPECT_EQ(pressed.presses, 1);

    image_.SetBlocksWorldInput(true);
    scene_.Test().TapAt({270, 480});
    EXPECT_EQ(pressed.presses, 1);
    EXPECT_EQ(clicks_.seen.size(), 0U);  // no listener: blocking changes nothing for the UI

    scene_.Test().TapAt({20, 20});  // outside the blocking image
    EXPECT_EQ(pressed.presses, 2);
}

TEST_F(ButtonTest, ABlockingPanelBlocksHitBoxesAlsoWhereUiOutsideItIsDrawnOverIt) {
    GameObject& cameraObject = scene_.Runtime().Scenes().CreateObject("Camera", "MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(4.8f);
    GameObject& card = scene_.Runtime().Scenes().CreateObject("Card");
    card.AddComponent<HitBox>(Vector2{10, 10});
    auto& pressed = card.AddComponent<PressCounter>();
    // Drawn first, so the button (not inside it) lies over it.
    GameObject& veil = scene_.Element("Veil", {270, 480}, {540, 960});
    veil.SetSiblingIndex(0);
    // The veil covers the whole 540 by 960 area and blocks, while the button's own image does not.
    // Looking only at the topmost element would therefore let the press through to the card.
    UiTestScene::Panel(veil).SetBlocksWorldInput(true);
    button_.OnClickEvent().AddListener([this] { clicks_.Note("click"); });

    scene_.Test().TapAt({270, 480});
    EXPECT_EQ(clicks_.seen.size(), 1U);
    EXPECT_EQ(pressed.presses, 0);

    // With the veil gone the same tap reaches the card, so the veil was what had stopped it.
    veil.SetActive(false);
    scene_.Test().TapAt({270, 480});
    EXPECT_EQ(pressed.presses, 1);
}

}  // namespace
}  // namespace engine::ui
