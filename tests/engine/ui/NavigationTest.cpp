/*
 * Exercises switching views by message and choosing from a dropdown, both through simulated taps.
 * A button sends its message through UiFramework, a ViewNavigator on the canvas turns the bound
 * views on or off, and listeners hear the same text. The dropdown tests share a fixture with three
 * options and a record of the values reported to its listener.
 */
#include "engine/ui/ViewNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFramework.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using uitest::UiTestScene;

// Any names do: the engine knows none of the app's.
constexpr std::string_view kNavigateMultiplayer = "Multiplayer";
constexpr std::string_view kNavigateMenu = "Menu";

// Records its callbacks in the order they arrive, so a test can compare the whole sequence,
// including a callback that should not have come.
class Lifecycle : public Component {
public:
    std::vector<std::string> seen;

protected:
    void Start() override { seen.emplace_back("Start"); }
    void BecameActive() override { seen.emplace_back("BecameActive"); }
    void BecameInactive() override { seen.emplace_back("BecameInactive"); }
};

TEST(Navigation, MessagesSwitchViewsAsBoundAndButtonsSendThem) {
    UiTestScene scene;
    GameObject& menu = scene.Element("MenuView", {270, 480}, {540, 960});
    GameObject& lobby = scene.Element("LobbyView", {270, 480}, {540, 960});
    auto& lobbyLife = lobby.AddComponent<Lifecycle>();
    lobby.SetActive(false);
    // Drops whatever was recorded while the view was set up and switched off, so the expected list
    // begins with its first showing.
    lobbyLife.seen.clear();
    GameObject& play = UiTestScene::Element(menu, "PlayOnline", {270, 480}, {200, 80});
    UiTestScene::Panel(play);
    BindNavigation(play.AddComponent<Button>(), std::string(kNavigateMultiplayer));
    auto& navigator = scene.CanvasObject().AddComponent<ViewNavigator>();
    // Each message needs one binding per view, and the flag says whether that view is on
    // afterwards: Multiplayer turns the lobby on and the menu off, Menu does the reverse.
    navigator.Bind(std::string(kNavigateMultiplayer), lobby, true);
    navigator.Bind(std::string(kNavigateMultiplayer), menu, false);
    navigator.Bind(std::string(kNavigateMenu), lobby, false);
    navigator.Bind(std::string(kNavigateMenu), menu, true);
    std::vector<std::string> heard;
    scene.Runtime().Get<UiFramework>().AddNavigationListener(
        [&heard](std::string_view message) { heard.emplace_back(message); });

    ASSERT_TRUE(scene.Test().Tap("PlayOnline"));
    EXPECT_TRUE(lobby.ActiveSelf());
    EXPECT_FALSE(menu.ActiveSelf());
    // Gives the lobby a frame while active, so Start is recorded before the Menu message
    // deactivates it.
    scene.Test().Step();
    scene.Runtime().Get<UiFramework>().Navigate(kNavigateMenu);
    scene.Runtime().Get<UiFramework>().Navigate(kNavigateMultiplayer);
    scene.Test().Step();
    // The first entry comes from the button's tap and the other two from the direct Navigate
    // calls, so both routes reach the listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"Multiplayer", "Menu", "Multiplayer"}));
    // A view shown again re-adds its handlers but does not start again.
    EXPECT_EQ(lobbyLife.seen, (std::vector<std::string>{"BecameActive", "Start", "BecameInactive",
                                                        "BecameActive"}));
}

class DropdownTest : public ::testing::Test {
protected:
    DropdownTest() {
        GameObject& object = scene_.Element("Flags", {270, 800}, {300, 50});
        UiTestScene::Panel(object);
        UiTestScene::Element(object, "Label", {150, 25}, {280, 40}).AddComponent<Label>();
        dropdown_ = &object.AddComponent<Dropdown>();
        dropdown_->AddOptions({{"ES", nullptr}, {"DE", nullptr}, {"IT", nullptr}});
        dropdown_->OnValueChanged().AddListener([this](int v) { values_.push_back(v); });
    }

    // Declared before scene_ and so destroyed after it, since the listener held by the scene's
    // dropdown writes here.
    std::vector<int> values_;
    UiTestScene scene_;
    Dropdown* dropdown_ = nullptr;
};

TEST_F(DropdownTest, ATapOpensTheRowsAndATapOnARowChoosesIt) {
    EXPECT_EQ(dropdown_->Value(), 0);
    EXPECT_EQ(dropdown_->CaptionText()->Text(), "ES");
    ASSERT_TRUE(scene_.Test().Tap("Flags"));
    EXPECT_TRUE(dropdown_->IsExpanded());
    // The point is 125 below the control's bottom; with rows as tall as the control, 50, the third
    // spans 675 to 625 and 650 is its middle.
    scene_.Test().TapAt({270, 650});  // the third row: rows start below the control's bottom, 775
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->Value(), 2);
    EXPECT_EQ(dropdown_->CaptionText()->Text(), "IT");
    EXPECT_EQ(values_, (std::vector<int>{2}));
}

TEST_F(DropdownTest, ATapOutsideTheRowsOnlyClosesIt) {
    ASSERT_TRUE(scene_.Test().Tap("Flags"));
    scene_.Test().TapAt({20, 20});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_TRUE(values_.empty());
    // An index past the end is held to the last option: with three options, 7 becomes 2. The
    // listener's record is checked before this call, so nothing is asserted about notification
    // here.
    dropdown_->SetValue(7);
    EXPECT_EQ(dropdown_->Value(), 2);
}

}  // namespace
}  // namespace engine::ui
