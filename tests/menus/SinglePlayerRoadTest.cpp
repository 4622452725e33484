#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "scenes/game/GameScene.h"
#include "table/cards/CardController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/RandomSource.h"
#include "table/singleplayer/SinglePlayerGameController.h"
#include "tests/menus/MenuFixture.h"

namespace {

// The whole road of a single-player match through the app's two scenes: the main menu, the
// table played to its end by a scripted player, the way back, and the statistics screen.
class SinglePlayerRoadTest : public menutest::MenuFixture {
protected:
    SinglePlayerRoadTest() {
        test->Scenes().Register(std::string(zumbra::scenes::game::kSceneName),
                                zumbra::scenes::game::Build);
    }

    [[nodiscard]] Marrowgate::Controllers::SinglePlayerGameController* Table() {
        engine::GameObject* object = test.Find("SinglePlayerGameController");
        return object == nullptr
                   ? nullptr
                   : object->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
    }
    [[nodiscard]] Place_Controller& Place(std::size_t index) {
        return *Table()->places[index]->GetComponent<Place_Controller>();
    }
    [[nodiscard]] bool FinishShown() { return OpenPopups("PopupFinishForm") > 0; }
    [[nodiscard]] bool PlayerToMove() {
        auto* table = Table();
        if (table == nullptr || !table->myTurn || Place(0).Cards().empty()) {
            return false;
        }
        const auto* box = Place(0).Cards().front()->GetComponent<engine::HitBox>();
        return box != nullptr && box->Enabled();
    }

    // The move the computer's rules pick for the player's hand, tapped as a player would: the
    // cards and the capture pile, or a card and its slid-out lay-down tab.
    void PlayOneMove() {
        zumbra::rules::SeededRandom random(moves_++);
        const zumbra::rules::CardList move =
            zumbra::rules::createComputerMove(Place(1).RulesCards(), Place(0).RulesCards(), random);
        if (move.empty()) {
            return;
        }
        if (move.size() > 1) {
            for (const zumbra::rules::Card card : move) {
                ASSERT_TRUE(test.Tap(card.Name()));
            }
            ASSERT_TRUE(test.Tap("Stack"));
            return;
        }
        engine::GameObject* card = test.Find(move.front().Name());
        ASSERT_TRUE(test.Tap(move.front().Name()));
        auto* tab = card->FindChild("Back")->GetComponent<engine::HitBox>();
        test.StepUntil([tab] { return tab->Enabled(); }, 200);
        const auto* face = card->GetComponent<Brontix::CardController>()->coreCardRenderer.Get();
        const engine::Vector3 at = card->Transform().Position();
        test.TapAt(engine::Camera::Main(test.Runtime())
                       ->WorldToScreen({at.x, at.y + 0.7F * face->Bounds().height, 0.0F}));
    }

    bool PlayToTheEnd() {
        for (int moves = 0; moves < 2000; ++moves) {
            if (!test.StepUntil([this] { return PlayerToMove() || FinishShown(); }, 5000)) {
                return false;
            }
            if (FinishShown()) {
                return true;
            }
            PlayOneMove();
        }
        return false;
    }

private:
    std::uint64_t moves_ = 1;
};

TEST_F(SinglePlayerRoadTest, MatchPlayedFromTheMenuShowsInTheStatistics) {
    StartMenu();
    Tap("CancelButton");
    Tap("SinglePlayerButton");
    ASSERT_EQ(ActiveScene(), "Game");

    ASSERT_TRUE(PlayToTheEnd());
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
