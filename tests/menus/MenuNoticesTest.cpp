/*
 * Checks the menu's notices and switches as a player meets them: dark mode, the reset question,
 * the error popup, the copied note and the first-start flag. Preferences and device fields are
 * mostly set before the start, because the scene takes its theme and language from them; taps or
 * raised events follow, and captions, popup counts and stored values are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "scenes/menu/MenuTheme.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::ShowPopupOutOfQueueEvent;
using Marrowgate::EventManagement::GameEvents::SetErrorMessageEvent;

class MenuNoticesTest : public menutest::MenuFixture {
protected:
    // Judges by the sprite on the background, not by the preference, so a switch that changed only
    // the stored value would fail.
    [[nodiscard]] bool ScreenDark() {
        return test.Find("Background")->GetComponent<engine::ui::Image>()->GetSprite()->name ==
               "menu_background_dark";
    }
};

TEST_F(MenuNoticesTest, TheDarkModeSwitchShowsWhatTheScreenShows) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool night;
        bool dark;
    };
    const Case cases[] = {
        {"stored on, device light", 1, false, true},
        {"stored off, device night", 0, true, false},
        {"absent, device night", -1, true, true},
        {"absent, device light", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases store a value or tap the switch, so the key is removed first; otherwise
        // the cases with -1 would read a leftover choice.
        preferences->DeleteKey("DarkMode");
        if (c.stored >= 0) {
            preferences->SetInt("DarkMode", c.stored);
        }
        device->night = c.night;
        StartMenuSeen();
        // Past the theme controller's own look at the device on its third frame.
        test.Step(5);
        EXPECT_EQ(ScreenDark(), c.dark);
        Tap("OptionsButton");
        EXPECT_EQ(Caption("DarkModeButton"), c.dark ? "Dark Mode: On" : "Dark Mode: Off");
        // The tap has to flip what is shown, even with no stored value: for "absent, device night"
        // the screen is dark, so the first tap gives a light screen and "Dark Mode: Off".
        Tap("DarkModeButton");
        EXPECT_EQ(ScreenDark(), !c.dark);
        EXPECT_EQ(Caption("DarkModeButton"), c.dark ? "Dark Mode: Off" : "Dark Mode: On");
    }
}

TEST_F(MenuNoticesTest, AStoredChoiceOutlastsTheDeviceAtFocus) {
    preferences->SetInt("DarkMode", 0);
    // The stored choice and the device disagree on purpose, so following the device at focus would
    // turn the screen dark.
    device->night = true;
    StartMenuSeen();
    test->Post(platform::WindowEvent{platform::WindowEvent::Kind::FocusGained, 0, 0});
    test.Step(2);
    EXPECT_FALSE(ScreenDark());
}

TEST_F(MenuNoticesTest, TheResetAsksFirstAndNoKeepsEverything) {
    StartMenuSeen();
    preferences->SetString("statistics", "{\"amountOfGames\":3}");
    preferences->SetInt("sound", 1);
    Tap("ResetButton");
    ASSERT_EQ(OpenPopups("PopupResetConfirmation"), 1U);
    EXPECT_EQ(Label("ResetQuestion"), "Delete all statistics, the saved match and every setting?");
    EXPECT_EQ(Caption("ResetYesButton"), "Yes, delete");
    EXPECT_EQ(Caption("ResetNoButton"), "No");
    // Opening the question must not delete anything yet, so the key is checked both before and
    // after the answer.
    EXPECT_TRUE(preferences->HasKey("statistics"));
    Tap("ResetNoButton");
    EXPECT_EQ(OpenPopups("PopupResetConfirmation"), 0U);
    EXPECT_TRUE(preferences->HasKey("statistics"));
    EXPECT_EQ(preferences->GetInt("sound"), 1);
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);
}

TEST_F(MenuNoticesTest, TheResetQuestionIsInTheDeviceLanguage) {
    device->language = "German";
    StartMenuSeen();
    Tap("ResetButton");
    EXPECT_EQ(Caption("ResetYesButton"), "Ja, löschen");
    EXPECT_EQ(Caption("ResetNoButton"), "Nein");
}

TEST_F(MenuNoticesTest, TheErrorPopupShowsItsMessageAndCloses) {
    StartMenuSeen();
    auto& bus = test->Get<EventManager>();
    bus.Raise(ShowPopupOutOfQueueEvent("PopupErrorMessage"));
    // The popup is requested first and its text follows as a separate event; both have to arrive
    // before the label is read.
    bus.Raise(SetErrorMessageEvent("Check your email"));
    test.StepSeconds(0.5);
    ASSERT_EQ(OpenPopups("PopupErrorMessage"), 1U);
    EXPECT_EQ(Label("ErrorMessage"), "Check your email");
    Tap("OKButton");
    EXPECT_EQ(OpenPopups("PopupErrorMessage"), 0U);
}

TEST_F(MenuNoticesTest, SharingShowsAShortNoteThatTheInvitationWasCopied) {
    device->language = "Spanish";
    StartMenuSeen();
    Tap("OptionsButton");
    Tap("InviteButton");
    ASSERT_EQ(device->shared.size(), 1U);
    ASSERT_EQ(OpenPopups("PopupCopiedNote"), 1U);
    EXPECT_EQ(Label("CopiedNoteText"), "Invitación copiada al portapapeles");
    // Tap has already used 0.5 s, so the note has to close by itself within 3 s, without another
    // tap.
    test.StepSeconds(2.5);
    EXPECT_EQ(OpenPopups("PopupCopiedNote"), 0U);
}

TEST_F(MenuNoticesTest, FirstTimeIsSavedAtOnce) {
    // SaveCount is reached through the concrete type; the cast holds because the fixture installs
    // a MemoryPreferencesStore.
    auto& store = static_cast<platform::MemoryPreferencesStore&>(*preferences);
    const std::size_t before = store.SaveCount();
    // Loads directly instead of through StartMenu, so the save must not depend on the extra half
    // second of stepping.
    test.LoadScene("Menu");
    EXPECT_GT(store.SaveCount(), before);
    EXPECT_EQ(store.GetInt("FirstTime"), 1);
}

}  // namespace
