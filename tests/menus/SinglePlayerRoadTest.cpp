#include <gtest/gtest.h>

#include <string>

#include "scenes/game/GameScene.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/table/ScriptedPlayer.h"

namespace {

// The whole road of a single-player match through the app's two scenes: the main menu, the
// table played to its end by a scripted player, the way back, and the statistics screen.
class SinglePlayerRoadTest : public menutest::MenuFixture {
protected:
    SinglePlayerRoadTest() {
        test->Scenes().Register(std::string(zumbra::scenes::game::kSceneName),
                                zumbra::scenes::game::Build);
    }

    testsupport::ScriptedPlayer player{test};
};

TEST_F(SinglePlayerRoadTest, MatchPlayedFromTheMenuShowsInTheStatistics) {
    StartMenu();
    Tap("CancelButton");
    Tap("SinglePlayerButton");
    ASSERT_EQ(ActiveScene(), "Game");

    ASSERT_TRUE(player.PlayToTheEnd());
    test.StepSeconds(1.0);
    ASSERT_TRUE(test.Tap("FinishBackButton"));
    test.Step(2);
    ASSERT_EQ(ActiveScene(), "Menu");
    test.StepSeconds(0.5);
    EXPECT_EQ(OpenPopups("PopupFirstTimeDialog"), 0U);
    EXPECT_FALSE(preferences->HasKey("singlePlayer"));

    Tap("OptionsButton");
    Tap("StatisticsButton");
    EXPECT_EQ(Label("Row0Score"), "1");
    const std::string wins = Label("Row1Score");
    const std::string defeats = Label("Row2Score");
    EXPECT_TRUE((wins == "1" && defeats == "0") || (wins == "0" && defeats == "1"))
        << wins << " / " << defeats;
    EXPECT_EQ(Label("Row3Score"), wins == "1" ? "100%" : "0%");
    EXPECT_FALSE(Label("Row4Score").empty());
    EXPECT_EQ(Label("Row4Score"), Label("Row7Score"));
}

}  // namespace
