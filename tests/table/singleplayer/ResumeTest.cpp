/*
 * Checks that a stored match comes back in the scene just as it was left. The saves are not
 * written by hand: a seeded match engine plays against itself until a save fits the wanted moment,
 * and that state is stored before the scene loads. The tests then compare piles, scores, header
 * and turn with the save, and cover the special moments of a finished match, a game that ends at
 * once and a text that cannot be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/ui/Label.h"
#include "table/rules/MatchEngine.h"
#include "tests/table/singleplayer/GameSceneFixture.h"

namespace singleplayertest {
namespace {

using zumbra::rules::MatchState;

// The first save of a seeded computer-against-computer match that satisfies `wanted`.
MatchState SaveWhere(const std::function<bool(const MatchState&)>& wanted) {
    // The fixed seed gives the same match, and so the same save, on every run.
    zumbra::rules::SeededRandom random(5);
    zumbra::rules::MatchEngine engine(random);
    std::optional<MatchState> found;
    engine.OnSave([&](const MatchState& state) {
        // Later saves may fit as well, so the first hit is kept and also ends the loop below.
        // Without a hit the loop runs until the match is over.
        if (!found && wanted(state)) {
            found = state;
        }
    });
    engine.StartNewMatch();
    while (!found && engine.Step()) {
    }
    EXPECT_TRUE(found.has_value());
    // EXPECT_TRUE does not stop the test, so a failed search still has to return some state.
    return found.value_or(MatchState{});
}

MatchState MidRound() {
    return SaveWhere([](const MatchState& s) {
        // After the opening deal 30 cards are left, and 30 - 6 = 24 means the second round. Two
        // cards in each hand mean that both sides have played once in it.
        return s.game == 1 && s.table.deckCards.size() == 24 && s.table.playerCards.size() == 2 &&
               s.table.enemyCards.size() == 2;
    });
}
MatchState BetweenGames() {
    return SaveWhere([](const MatchState& s) {
        // A deck of 30 and two full hands in game 2 are the state right after that game's deal,
        // before its first move.
        return s.game == 2 && s.table.deckCards.size() == 30 && s.table.playerCards.size() == 3 &&
               s.table.enemyCards.size() == 3;
    });
}
MatchState AfterAGamesLastMove() {
    // The game's last card is played, but the match is not marked as finished.
    return SaveWhere([](const MatchState& s) { return !s.finished && s.table.GameOver(); });
}
MatchState Finished() {
    return SaveWhere([](const MatchState& s) { return s.finished; });
}

// Steps until the table has made its first turn decision since it started.
void WaitForFirstDecision(GameScene& scene) {
    // ASSERT_TRUE leaves only this helper, so after a timeout the calling test still runs on.
    ASSERT_TRUE(scene.runtime.StepUntil([&scene] { return !scene.Table().init; }, 2000));
}

struct ResumeCase {
    const char* name;
    // A function rather than a ready state, so the match is played when the test runs and not
    // while the tests are being registered.
    MatchState (*save)();
};

class ResumeInPlay : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeInPlay, RebuildsThePilesScoresAndGameAndOpensWithTheSavedTurn) {
    const MatchState saved = GetParam().save();
    GameScene scene;
    scene.Save(saved);
    scene.Load();
    // The piles are compared before any frame is stepped, since play goes on from the first
    // decision and would change them.
    EXPECT_EQ(scene.Place(0).RulesCards(), saved.table.playerCards);
    EXPECT_EQ(scene.Place(1).RulesCards(), saved.table.boardCards);
    EXPECT_EQ(scene.Place(2).RulesCards(), saved.table.enemyCards);
    EXPECT_EQ(scene.Table().deckCards.size(), saved.table.deckCards.size());
    EXPECT_EQ(scene.Place(0).Counters(), saved.table.playerScores);
    EXPECT_EQ(scene.Place(2).Counters(), saved.table.enemyScores);
    EXPECT_EQ(scene.Header().Game, saved.game);
    // Without a last capturer the comparison is false, so the flag must be false then too.
    EXPECT_EQ(scene.Table().iMadeLastMove, saved.table.lastCapturer == zumbra::rules::Side::Player);
    WaitForFirstDecision(scene);
    EXPECT_EQ(scene.Table().myTurn, saved.turn);
    EXPECT_FALSE(scene.preferences->HasKey("statistics"));
}

// The case name becomes part of the test name, for which GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Saves, ResumeInPlay,
                         ::testing::Values(ResumeCase{"MidRound", &MidRound},
                                           ResumeCase{"BetweenGames", &BetweenGames}),
                         [](const auto& param) { return std::string(param.param.name); });

// The header starts at round 1 with each scene: a resume in a later round announces that round
// once, with the saved game number.
TEST(Resume, LaterRoundIsAnnouncedOnceWithTheSavedGame) {
    // Each round takes six cards from the 30 left after the opening deal, so 12 in the deck means
    // (30 - 12) / 6 + 1 = round 4.
    const MatchState saved = SaveWhere(
        [](const MatchState& s) { return s.game == 2 && s.table.deckCards.size() == 12; });
    GameScene scene;
    scene.Save(saved);
    scene.Load();
    const auto open = scene.Open("PopupAnnouncementBanner");
    ASSERT_EQ(open.size(), 1U);
    const auto text = [&open](const char* path) {
        return open[0]->Owner().FindChild(path)->GetComponent<engine::ui::Label>()->Text();
    };
    EXPECT_EQ(text("SubContainer/GameLabel"), "Game 2");
    EXPECT_EQ(text("SubContainer/RoundLabel"), "Round 4 / 6");
    EXPECT_EQ(scene.Header().Round, 4);
    // The round has not changed, so a second update must not open another banner.
    scene.Header().UpdateGameOverview();
    EXPECT_EQ(scene.Open("PopupAnnouncementBanner").size(), 1U);
    EXPECT_EQ(scene.runtime.LabelText("RoundLabel"), "Round 4 / 6");
}

TEST(Resume, FinishedSaveShowsTheFinishPopupAgainWithoutCountingStatistics) {
    const MatchState saved = Finished();
    GameScene scene;
    scene.Save(saved);
    scene.Load();
    EXPECT_TRUE(scene.FinishShown());
    EXPECT_TRUE(scene.Table().gameFinished);
    // The preferences started without this key, so a match counted again on resume would show up
    // here.
    EXPECT_FALSE(scene.preferences->HasKey("statistics"));
    scene.runtime.Step(30);
    EXPECT_EQ(scene.runtime.LabelText("Points"),
              std::to_string(saved.table.playerScores.totalScore) + " : " +
                  std::to_string(saved.table.enemyScores.totalScore));
}

// A save taken after a game's last move ends that game at once on resume, without a turn
// decision in between; the next game's save must still name the side that opens it live.
TEST(Resume, GameEndRightAfterAResumeSavesTheSideThatOpensTheNextGame) {
    const MatchState saved = AfterAGamesLastMove();
    std::optional<MatchState> betweenGames;
    bool opener = false;
    {
        GameScene scene;
        scene.Save(saved);
        scene.Load();
        // Two things are awaited. The first save of the next game is caught as soon as it appears,
        // before later moves can change its turn, and init must then drop so that myTurn holds a
        // decision really made.
        ASSERT_TRUE(scene.runtime.StepUntil(
            [&] {
                const auto now = scene.Saved();
                if (!betweenGames && now && now->game == saved.game + 1) {
                    betweenGames = now;
                }
                return betweenGames.has_value() && !scene.Table().init;
            },
            5000));
        opener = scene.Table().myTurn;
    }
    ASSERT_TRUE(betweenGames.has_value());
    EXPECT_EQ(betweenGames->turn, opener);

    // The first scene is gone by now, so the opener can reach this one only through the save.
    GameScene again;
    again.Save(*betweenGames);
    again.Load();
    WaitForFirstDecision(again);
    EXPECT_EQ(again.Table().myTurn, opener);
}

TEST(Resume, UnreadableSaveIsLoggedDeletedAndReplacedByANewMatch) {
    GameScene scene;
    // Well-formed JSON, but not a match: the refusal has to come from checking the content, not
    // from the parser.
    scene.preferences->SetString("singlePlayer", R"({"turn":true,"playerCards":[{"category":9}]})");
    scene.Load();
    // A save exists right after Load because the new match stores its opening deal at once, with
    // 40 - 10 = 30 cards in the deck.
    const auto saved = scene.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->game, 1);
    EXPECT_EQ(saved->table.deckCards.size(), 30U);
    EXPECT_EQ(scene.Place(1).Cards().size(), 4U);
    EXPECT_TRUE(scene.runtime.LogContains("The saved match cannot be resumed and is deleted"));
}

}  // namespace
}  // namespace singleplayertest
