/*
 * Drives the options popup by tapping its buttons and checks what each tap leaves behind:
 * captions, stored settings, events, opened links and shared text. The device language and the
 * preferences are set before OpenOptions, because the popup takes its captions from them as it is
 * shown. Table-driven tests start the menu afresh in a loop, so one round must not depend on a
 * popup left by the round before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/events/SoundEvents.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Marrowgate::EventManagement::GameEvents::SoundSettingsChangedEvent;
using menutest::EventCounter;

class OptionsTest : public menutest::MenuFixture {
protected:
    void OpenOptions() {
        StartMenuSeen();
        Tap("OptionsButton");
        // Exactly one popup also proves that starting the menu cleared the one from an earlier
        // round. A failure here leaves only this helper, and the calling test carries on.
        ASSERT_EQ(OpenPopups("PopupOptionMenu"), 1U);
    }
    [[nodiscard]] std::string BackgroundSprite() {
        // Nothing is checked for null on the way, so the menu must be loaded and its background
        // must have a sprite.
        return test.Find("Background")->GetComponent<engine::ui::Image>()->GetSprite()->name;
    }
};

TEST_F(OptionsTest, CaptionsInTheDeviceLanguage) {
    struct Case {
        const char* language;
        std::vector<std::pair<const char*, const char*>> captions;
    };
    const Case cases[] = {
        {"English",
         {{"SoundButton", "Sound: off"},
          {"DarkModeButton", "Dark Mode: Off"},
          {"TutorialButton", "Rules"},
          {"StatisticsButton", "Statistics"},
          {"CancelButton", "Cancel"}}},
        {"Spanish",
         {{"SoundButton", "Sonido: apagado"},
          {"DarkModeButton", "Modo oscuro: desactivado"},
          {"TutorialButton", "Reglas"},
          {"StatisticsButton", "Estadísticas"},
          {"CancelButton", "Cancelar"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the popup opens; a change afterwards would not be tested here, as captions
        // are only read after a fresh start.
        device->language = c.language;
        OpenOptions();
        for (const auto& [button, caption] : c.captions) {
            EXPECT_EQ(Caption(button), caption) << button;
        }
    }
}

TEST_F(OptionsTest, SoundSwitchFlipsTheSettingAndTellsTheSoundController) {
    EventCounter<SoundSettingsChangedEvent> changed(test.Runtime());
    OpenOptions();
    EXPECT_EQ(Caption("SoundButton"), "Sound: off");

    // Starting from off, the first tap stores 1 and the second stores 0 again, with one event for
    // each tap.
    const std::pair<int, const char*> steps[] = {{1, "Sound: on"}, {0, "Sound: off"}};
    int taps = 0;
    for (const auto& [stored, caption] : steps) {
        Tap("SoundButton");
        ++taps;
        // The fallback of -1 keeps a missing key apart from a stored 0.
        EXPECT_EQ(preferences->GetInt("sound", -1), stored);
        EXPECT_EQ(Caption("SoundButton"), caption);
        EXPECT_EQ(changed.count, taps);
    }
}

TEST_F(OptionsTest, SoundCaptionReadsTheStoredSettingAtEveryShow) {
    preferences->SetInt("sound", 1);
    OpenOptions();
    EXPECT_EQ(Caption("SoundButton"), "Sound: on");
}

// A missing key counts as off. The message names the mode being switched to, so a tap from off
// sends DarkMode and a tap from on sends LightMode, while the stored number flips between 1 and 0.
TEST_F(OptionsTest, DarkModeSwitchStartsFromTheStoredSetting) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        const char* shownCaption;
        const char* message;
        int storedAfterTap;
        const char* captionAfterTap;
        const char* background;
    };
    const Case cases[] = {
        {"absent", -1, "Dark Mode: Off", "DarkMode", 1, "Dark Mode: On", "menu_background_dark"},
        {"off", 0, "Dark Mode: Off", "DarkMode", 1, "Dark Mode: On", "menu_background_dark"},
        {"on", 1, "Dark Mode: On", "LightMode", 0, "Dark Mode: Off", "menu_background_light"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round's tap leaves a value under this key, so it is deleted before a case
        // that may need it absent.
        preferences->DeleteKey("DarkMode");
        if (c.stored >= 0) {
            preferences->SetInt("DarkMode", c.stored);
        }
        OpenOptions();
        EXPECT_EQ(Caption("DarkModeButton"), c.shownCaption);

        std::vector<std::string> messages;
        // Added only after the popup is open, so messages from starting the menu are not collected
        // and the vector holds just those of the tap.
        const auto listener = test->Get<engine::ui::UiFramework>().AddNavigationListener(
            [&messages](std::string_view message) { messages.emplace_back(message); });
        Tap("DarkModeButton");
        // The lambda holds a reference to messages, which ends with this round, so the listener
        // must be gone before then.
        test->Get<engine::ui::UiFramework>().RemoveNavigationListener(listener);

        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(preferences->GetInt("DarkMode", -1), c.storedAfterTap);
        EXPECT_EQ(Caption("DarkModeButton"), c.captionAfterTap);
        EXPECT_EQ(BackgroundSprite(), c.background);
    }
}

// No setting is stored and nothing is tapped, so the dark background comes from the device's night
// mode alone.
TEST_F(OptionsTest, NightModeDeviceStartsTheMenuDark) {
    device->night = true;
    StartMenuSeen();
    EXPECT_EQ(BackgroundSprite(), "menu_background_dark");
}

TEST_F(OptionsTest, RulesAndStatisticsButtonsCloseThePopupAndOpenTheirScreen) {
    const std::pair<const char*, const char*> cases[] = {{"TutorialButton", "RulesScreen"},
                                                         {"StatisticsButton", "StatisticsScreen"}};
    for (const auto& [button, screen] : cases) {
        SCOPED_TRACE(button);
        OpenOptions();
        Tap(button);
        // The popup has to be gone by the time the screen is up; the back button then removes the
        // screen as well.
        EXPECT_EQ(OpenPopups("PopupOptionMenu"), 0U);
        ASSERT_NE(test.Find(screen), nullptr);
        Tap("BackButton");
        EXPECT_EQ(test.Find(screen), nullptr);
    }
}

TEST_F(OptionsTest, EachLinkButtonOpensItsLinkAndLogsItsTap) {
    // The analytics recorder is installed before the menu starts, and the reference is kept to
    // read its events after each tap.
    auto& analytics = InstallCloud();
    struct Case {
        const char* button;
        const char* link;
        const char* setting;
        const char* event;
    };
    const Case cases[] = {
        {"VideoButton", "https://zumbra.example/tutorial/en", "VideoIntro", nullptr},
        {"FeedbackButton", "mailto:feedback@zumbra.example.com?subject=Zumbra%20Royal%203.0.0",
         "Feedback", "send Feedback"},
        {"RateButton", "https://play.google.com/store/apps/details?id=com.brontix.zumbraroyal",
         "Rate", "Rated the app"},
    };
    // Opened once for all three buttons, so none of these taps may close the popup or the next tap
    // would find no button.
    OpenOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Links and events are cleared before each tap, so the comparisons below cover that tap
        // alone.
        device->openedLinks.clear();
        analytics.events.clear();
        Tap(c.button);
        EXPECT_EQ(device->openedLinks, std::vector<std::string>{c.link});
        std::vector<platform::cloud::AnalyticsEvent> expected;
        // A button with its own event logs it first and Settings_Log second. Video has none, so a
        // single event is expected; Feedback and Rate give two, and the order counts.
        if (c.event != nullptr) {
            expected.push_back({c.event, {}});
        }
        expected.push_back({"Settings_Log", {{"Settings", std::string(c.setting)}}});
        EXPECT_EQ(analytics.events, expected);
    }
}

TEST_F(OptionsTest, InviteSharesTheRecommendationWithTheStoreLink) {
    const std::pair<const char*, const char*> cases[] = {
        {"English", "I've played Zumbra Royal and would like to recommend it."},
        {"German", "Ich habe Zumbra Royal gespielt und möchte es dir empfehlen."},
    };
    for (const auto& [language, opening] : cases) {
        SCOPED_TRACE(language);
        device->language = language;
        // Cleared in each round, otherwise the German round would find two shares instead of one.
        device->shared.clear();
        OpenOptions();
        Tap("InviteButton");
        ASSERT_EQ(device->shared.size(), 1U);
        EXPECT_EQ(device->shared[0].first, "Zumbra Royal");
        const std::string& text = device->shared[0].second;
        // Only the translated opening and the ending are compared, so the wording between them can
        // change freely. The ending is a space, a line break and the store link.
        EXPECT_TRUE(text.starts_with(opening)) << text;
        EXPECT_TRUE(text.ends_with(
            " \nhttps://play.google.com/store/apps/details?id=com.brontix.zumbraroyal"))
            << text;
    }
}

TEST_F(OptionsTest, TutorialVideoFollowsTheDeviceLanguage) {
    device->language = "Spanish";
    OpenOptions();
    Tap("VideoButton");
    // Spanish leads to the es address, where the link test above gets en.
    EXPECT_EQ(device->openedLinks, std::vector<std::string>{"https://zumbra.example/tutorial/es"});
}

}  // namespace
