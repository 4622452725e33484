/*
 * Opens the statistics and rules screens through the options popup and reads their labels by
 * object name. Language and stored record are set first, since each opening starts the menu again
 * and builds the texts from them. Statistics rows are numbered from 0, rules sections from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/menus/MenuFixture.h"

namespace {

class ScreensTest : public menutest::MenuFixture {
protected:
    void OpenScreen(const char* button) {
        StartMenuSeen();
        Tap("OptionsButton");
        Tap(button);
    }
};

TEST_F(ScreensTest, StatisticsShowTheStoredRecordInTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* header;
        const char* gamesLabel;
    };
    const Case cases[] = {{"English", "Statistics", "Games:"},
                          {"Spanish", "Estadísticas", "Partidas:"},
                          {"German", "Statistiken", "Spiele:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        device->language = c.language;
        preferences->SetString("statistics",
                               R"({"wins":2,"looses":1,"amountOfGames":3,"secondsPlayed":185,)"
                               R"("minSecondsPlayed":50,"maxSecondsPlayed":75})");
        OpenScreen("StatisticsButton");
        EXPECT_EQ(Label("Title"), c.header);
        EXPECT_EQ(Label("Row0Text"), c.gamesLabel);
        // Times leave out a zero part and end in a space: 50 gives "50s " and 75 gives "1m 15s ".
        // The last row is the average, 185 / 3 cut to 61 seconds.
        const char* scores[] = {"3", "2", "1", "66.67%", "3m 5s ", "50s ", "1m 15s ", "1m 1s "};
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(Label("Row" + std::to_string(row) + "Score"), scores[row]) << row;
        }
    }
}

TEST_F(ScreensTest, StatisticsWithoutARecordShowZeros) {
    OpenScreen("StatisticsButton");
    EXPECT_EQ(Label("Row0Score"), "0");
    // With no games the share of wins must not divide by zero. A zero time is "0s", without the
    // trailing space other times have.
    EXPECT_EQ(Label("Row3Score"), "0%");
    EXPECT_EQ(Label("Row7Score"), "0s");
}

TEST_F(ScreensTest, RulesShowEightSectionsAndTheVersion) {
    for (const char* language : {"English", "Spanish", "Italian"}) {
        SCOPED_TRACE(language);
        device->language = language;
        OpenScreen("TutorialButton");
        // This title is the same in all three languages, while the others are only checked for not
        // being empty.
        EXPECT_EQ(Label("RulesTitle6"), "Zumbra");
        for (int section = 1; section <= 8; ++section) {
            EXPECT_FALSE(Label("RulesTitle" + std::to_string(section)).empty()) << section;
            EXPECT_FALSE(Label("RulesText" + std::to_string(section)).empty()) << section;
        }
    }
    device->language = "English";
    OpenScreen("TutorialButton");
    EXPECT_EQ(Label("Title"), "Rules Zumbra Royal 3.0.0");
    EXPECT_EQ(Label("RulesTitle1"), "Objective");
    EXPECT_EQ(Label("RulesTitle7"), "Play handcard");
}

TEST_F(ScreensTest, RulesLayoutCopesWithAnEmptyText) {
    OpenScreen("TutorialButton");
    engine::GameObject* content = test.Find("Content");
    ASSERT_NE(content, nullptr);
    test.Find("RulesText1")->GetComponent<engine::ui::Label>()->SetText("");
    // Lays the content out at once, so the sizes below already reflect the emptied text.
    engine::ui::RebuildLayout(*content);
    const float empty =
        test.Find("RulesText1")->GetComponent<engine::ui::RectTransform>()->Size().y;
    EXPECT_GE(empty, 0.0f);
    // The emptied block must shrink to less than 30 but never below 0, while the other sections
    // keep the content above 600.
    EXPECT_LT(empty, 30.0f);
    EXPECT_GT(content->GetComponent<engine::ui::RectTransform>()->Size().y, 600.0f);
    // A few more frames run with the empty text in place, to show that updating copes with it too.
    test.Step(3);
}

TEST_F(ScreensTest, ScreenOptionsButtonsShowTheOptions) {
    for (const char* screen : {"StatisticsButton", "TutorialButton"}) {
        SCOPED_TRACE(screen);
        OpenScreen(screen);
        Tap("SettingsButton");
        // One popup in each round: the screen's own button opens it, and none is left from the way
        // in.
        EXPECT_EQ(OpenPopups("PopupOptionMenu"), 1U);
    }
}

}  // namespace
