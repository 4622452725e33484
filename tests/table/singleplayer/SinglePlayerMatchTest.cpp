/*
 * Plays whole matches in the real scene from a fixed seed and checks what they leave behind. The
 * fixture loads the scene in its constructor, so each test begins with a fresh deal and no stored
 * match. Most tests then play to the finish popup and look at totals, statistics and the save, or
 * tap a button and follow the scene change. The last one drives the frames itself, because it has
 * to watch every deal to see who opens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "table/rules/Deck.h"
#include "table/rules/Statistics.h"
#include "tests/table/singleplayer/GameSceneFixture.h"

namespace singleplayertest {
namespace {

using zumbra::rules::ReadStatistics;

// Total points of both sides at the end of a match.
struct Finished {
    int player = 0;
    int computer = 0;
};

class SinglePlayerMatch : public ::testing::Test {
protected:
    SinglePlayerMatch() : scene(11) { scene.Load(); }

    Finished PlayWholeMatch() {
        EXPECT_TRUE(scene.PlayToTheEnd());
        // Read while the finished scene is still loaded, since leaving it takes the places away.
        return {scene.Place(0).TotalScore, scene.Place(2).TotalScore};
    }

    GameScene scene;
};

TEST_F(SinglePlayerMatch, NewMatchDealsThreeFourThreeAndSavesTheOpener) {
    EXPECT_EQ(scene.Place(0).Cards().size(), 3U);
    EXPECT_EQ(scene.Place(1).Cards().size(), 4U);
    EXPECT_EQ(scene.Place(2).Cards().size(), 3U);
    EXPECT_EQ(scene.Table().deckCards.size(), 30U);
    const auto saved = scene.Saved();
    ASSERT_TRUE(saved.has_value());
    // The opener must be in the first save already, or a match left before its first move could
    // resume with the other side.
    EXPECT_EQ(saved->turn, scene.Table().myTurn);
    EXPECT_EQ(saved->table.deckCards.size(), 30U);
}

TEST_F(SinglePlayerMatch, WholeMatchEndsWithTheFinishPopupAndConsistentTotals) {
    const Finished totals = PlayWholeMatch();
    ASSERT_TRUE(scene.FinishShown());
    EXPECT_TRUE(zumbra::rules::IsMatchOver(totals.player, totals.computer));

    // The last game's counters were not reset: every card, coin and seven went to one side.
    const auto mine = scene.Place(0).Counters();
    const auto theirs = scene.Place(2).Counters();
    // These sums are the whole deck: 40 cards, 10 coins, 4 sevens and one coin seven. They also
    // show that cards left on the board went to a side.
    EXPECT_EQ(mine.cardsScore + theirs.cardsScore, 40);
    EXPECT_EQ(mine.coinScore + theirs.coinScore, 10);
    EXPECT_EQ(mine.sevenScore + theirs.sevenScore, 4);
    EXPECT_EQ(mine.coinSevenScore + theirs.coinSevenScore, 1);

    scene.runtime.Step(30);
    EXPECT_EQ(scene.runtime.LabelText("Points"),
              std::to_string(totals.player) + " : " + std::to_string(totals.computer));
    EXPECT_EQ(scene.runtime.LabelText("EnemyName"), "Computer");

    const auto statistics = ReadStatistics(scene.preferences->GetString("statistics"));
    EXPECT_EQ(statistics.amountOfGames, 1);
    // The save and the statistics must agree with the shown result, so the expected win or loss is
    // worked out from the totals just read.
    EXPECT_EQ(statistics.wins, totals.player > totals.computer ? 1 : 0);
    EXPECT_EQ(statistics.looses, totals.player > totals.computer ? 0 : 1);
    EXPECT_GT(statistics.secondsPlayed, 0);
    const auto saved = scene.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->finished);
}

TEST_F(SinglePlayerMatch, FinishBackDeletesTheSaveAndTheLastLoadRequestMenuWins) {
    PlayWholeMatch();
    scene.runtime.Step(30);
    ASSERT_TRUE(scene.runtime.Tap("FinishBackButton"));
    // The tap itself deletes the save, while the scene changes only with the next frame.
    EXPECT_FALSE(scene.preferences->HasKey("singlePlayer"));
    scene.runtime.Step();
    EXPECT_EQ(scene.runtime->Scenes().ActiveSceneName(), "Menu");
    // Leaving the scene must also clear the global instance, or the menu would still see the
    // controller of the old match.
    EXPECT_EQ(Marrowgate::Controllers::GameController::Instance(), nullptr);
}

TEST_F(SinglePlayerMatch, RematchDeletesTheSaveAndStartsAFreshMatch) {
    PlayWholeMatch();
    scene.runtime.Step(30);
    ASSERT_TRUE(scene.runtime.Tap("RematchButton"));
    // This has to be checked before the next step, because the new match writes its own save under
    // the same key as soon as it loads.
    EXPECT_FALSE(scene.preferences->HasKey("singlePlayer"));
    scene.runtime.Step();
    EXPECT_EQ(scene.runtime->Scenes().ActiveSceneName(), "Game");
    const auto saved = scene.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->finished);
    EXPECT_EQ(saved->game, 1);
    EXPECT_EQ(saved->table.playerScores.totalScore + saved->table.enemyScores.totalScore, 0);
    const auto statistics = ReadStatistics(scene.preferences->GetString("statistics"));
    // Still one: starting a rematch counts nothing by itself.
    EXPECT_EQ(statistics.amountOfGames, 1);
}

// Who opens each round: within a game the same side opens every round, and game openers
// alternate, since the side that made a game's last move opens the next one.
TEST_F(SinglePlayerMatch, TurnEngineKeepsTheOpenerThroughAGameAndAlternatesGames) {
    struct Opening {
        int game;
        int round;
        bool player;
    };
    std::vector<Opening> openings;
    // The fixture has already dealt three cards to each side, so starting at six lets the first
    // move of the match register as an opening.
    std::size_t handSizes = 6;
    const auto watch = [&] {
        const std::size_t hands = scene.Place(0).Cards().size() + scene.Place(2).Cards().size();
        const std::size_t deck = scene.Table().deckCards.size();
        const int game = scene.Header().Game;
        // The first move of a deal: six cards in the hands before, five now.
        if (hands == 5 && handSizes == 6) {
            // The hand that has dropped to two cards belongs to the side that moved first. The
            // deck size gives the round, for example 24 cards for round 2.
            openings.push_back(
                {game, zumbra::rules::RoundOf(deck), scene.Place(0).Cards().size() == 2});
        }
        handSizes = hands;
    };
    // The limit on passes keeps a stuck match from running forever; the check for the finish popup
    // below then fails.
    for (int frame = 0; frame < 400000 && !scene.FinishShown(); ++frame) {
        if (scene.PlayerToMove()) {
            scene.PlayOneMove();
        } else {
            scene.runtime.Step();
        }
        watch();
    }
    ASSERT_TRUE(scene.FinishShown());
    // A game has six rounds, so twelve openings mean at least two games and at least one change of
    // opener to compare.
    ASSERT_GE(openings.size(), 12U);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(openings[i].game) + " round " +
                     std::to_string(openings[i].round));
        // The insert reports false for a pair already seen, so a round that was dealt or noted
        // twice fails here.
        EXPECT_TRUE(seen.insert({openings[i].game, openings[i].round}).second);
        if (i == 0) {
            continue;
        }
        if (openings[i].game == openings[i - 1].game) {
            EXPECT_EQ(openings[i].player, openings[i - 1].player);
        } else {
            // The first opening seen in a new game must be its first round; otherwise a missed
            // deal could pass as a change of opener.
            EXPECT_EQ(openings[i].round, 1);
            EXPECT_NE(openings[i].player, openings[i - 1].player);
        }
    }
}

}  // namespace
}  // namespace singleplayertest
