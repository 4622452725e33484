/*
 * Fills the store, confirms a reset through the menu and checks that the menu comes back as on a
 * first start. The same path runs without cloud services, with offline ones and with a recording
 * sign-out controller. Whatever a test installs must be in place before Reset, which does all the
 * tapping and waiting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "menus/main/AuthenticationSignOut.h"
#include "platform/cloud/CloudServices.h"
#include "tests/menus/MenuFixture.h"

namespace {

// The authentication controller's side of the reset, as the online layer installs it.
class RecordingSignOut final : public Marrowgate::UI::AuthenticationSignOut {
public:
    // The answer of IsSetUp is fixed here, and the two counters then show which way the reset
    // went.
    explicit RecordingSignOut(bool setUp) : setUp_(setUp) {}
    int signOuts = 0;
    int forgets = 0;
    [[nodiscard]] bool IsSetUp() const override { return setUp_; }
    void SignOut() override { ++signOuts; }
    void ForgetAccount() override { ++forgets; }

private:
    bool setUp_;
};

class ResetTest : public menutest::MenuFixture {
protected:
    void FillStore() {
        preferences->SetString("singlePlayer", "{}");
        preferences->SetString("statistics", "{\"amountOfGames\":3}");
        preferences->SetInt("sound", 1);
        preferences->SetInt("DarkMode", 1);
        preferences->SetString("Email", "player@example.com");
        preferences->SetString("PlayerId", "p-1");
    }
    // The reset leaves the reloaded menu with the first-start dialog and an empty store.
    void ExpectFreshMenu() {
        EXPECT_EQ(ActiveScene(), "Menu");
        EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 1U);
        // Multiplayer is not written by FillStore; it is listed so that the reset may not leave it
        // behind either.
        for (const char* key : {"singlePlayer", "statistics", "sound", "DarkMode", "Email",
                                "PlayerId", "Multiplayer"}) {
            EXPECT_FALSE(preferences->HasKey(key)) << key;
        }
        // The one key that must hold a value after the reset, unlike those above.
        EXPECT_EQ(preferences->GetInt("FirstTime"), 1);
    }
    void Reset() {
        StartMenuSeen();
        // Filled once the menu is up, so these values are there for the reset to delete and do not
        // shape the menu being started.
        FillStore();
        Tap("ResetButton");
        Tap("ResetYesButton");
        // Half a second lets the scene reload and the first-start dialog open before anything is
        // checked.
        test.StepSeconds(0.5);
    }
};

TEST_F(ResetTest, WithoutCloudServicesDeletesEverythingAndReloads) {
    Reset();
    ExpectFreshMenu();
}

TEST_F(ResetTest, WithOfflineCloudServicesDeletesEverythingAndReloads) {
    test->Set<platform::cloud::CloudServices>(
        std::make_unique<platform::cloud::OfflineCloudServices>(test->MainQueue()));
    Reset();
    ExpectFreshMenu();
}

TEST_F(ResetTest, SignsOutOnlyThroughAControllerThatFinishedItsSetUp) {
    for (bool setUp : {true, false}) {
        SCOPED_TRACE(setUp ? "set up" : "not set up");
        // Each round installs a new controller, so both counters start at 0. The cast is valid
        // because the object was created as a RecordingSignOut in this very statement.
        auto& controller =
            static_cast<RecordingSignOut&>(test->Set<Marrowgate::UI::AuthenticationSignOut>(
                std::make_unique<RecordingSignOut>(setUp)));
        Reset();
        ExpectFreshMenu();
        // Just one of the two calls is made: SignOut when set up, ForgetAccount when not.
        EXPECT_EQ(controller.signOuts, setUp ? 1 : 0);
        EXPECT_EQ(controller.forgets, setUp ? 0 : 1);
    }
}

TEST_F(ResetTest, StatisticsAreGoneAfterTheReset) {
    Reset();
    // The reset leaves the first-start dialog open, so it is dismissed before the options are
    // opened.
    Tap("CancelButton");
    Tap("OptionsButton");
    Tap("StatisticsButton");
    EXPECT_EQ(Label("Row0Score"), "0");
    EXPECT_EQ(Label("Row4Score"), "0s");
}

}  // namespace
