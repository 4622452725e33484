/*
 * Presses the back key in a running menu and checks which popup or screen is left afterwards. The
 * fixture installs the back key handling on the test runtime before a menu is started.
 */
#include "app/BackKey.h"

#include <gtest/gtest.h>

#include "tests/menus/MenuFixture.h"

namespace zumbra::app {
namespace {

class BackKey : public menutest::MenuFixture {
protected:
    BackKey() { InstallBackKey(test.Runtime()); }

    // Half a second is stepped after the press so that the menu can react before the checks.
    void Back() {
        test.PressBack();
        test.StepSeconds(0.5);
    }
    [[nodiscard]] bool Showing(std::string_view name) { return test.Find(name) != nullptr; }
};

TEST_F(BackKey, ClosesTheTopPopupThroughItsCancelButtonOrByHidingIt) {
    StartMenu();
    ASSERT_EQ(OpenPopups("PopupFirstTimeDialog"), 1U);
    Back();
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);

    Tap("OptionsButton");
    ASSERT_EQ(OpenPopups("PopupOptionMenu"), 1U);
    Back();
    EXPECT_EQ(OpenPopups("PopupOptionMenu"), 0U);
    EXPECT_EQ(ActiveScene(), "Menu");
}

// Covers both ends: on the main menu the press changes nothing and opens no popup, while from the
// statistics screen it leads back to the menu.
TEST_F(BackKey, LeavesAScreenAsItsBackButtonDoesAndDoesNothingOnTheMainMenu) {
    StartMenuSeen();
    Back();
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(test->Get<engine::ui::UiFramework>().OpenPopups().empty());
    EXPECT_TRUE(Showing("OptionsButton"));

    Tap("OptionsButton");
    Tap("StatisticsButton");
    ASSERT_TRUE(Showing("StatisticsScreen"));
    Back();
    EXPECT_FALSE(Showing("StatisticsScreen"));
    EXPECT_TRUE(Showing("OptionsButton"));
}

}  // namespace
}  // namespace zumbra::app
