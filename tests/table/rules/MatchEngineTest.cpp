#include "table/rules/MatchEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace zumbra::rules {
namespace {

// The save format cannot tell "nobody yet" from the computer, which single-player treats alike.
MatchState Normalised(MatchState state) {
    state.table.lastCapturer = state.table.lastCapturer.value_or(Side::Opponent);
    return state;
}

std::vector<MatchState> PlayRecorded(std::uint64_t seed, std::vector<SeededRandom>* rngs) {
    SeededRandom rng(seed);
    MatchEngine engine(rng);
    std::vector<MatchState> saves;
    engine.OnSave([&](const MatchState& state) {
        saves.push_back(Normalised(state));
        if (rngs) {
            rngs->push_back(rng);
        }
    });
    engine.StartNewMatch();
    engine.Run();
    return saves;
}

TEST(MatchEngine, PlaysEveryMatchToAWinner) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SeededRandom rng(seed);
        MatchEngine engine(rng);
        engine.StartNewMatch();
        engine.Run();
        ASSERT_TRUE(engine.Finished());
        const Table& table = engine.CurrentTable();
        EXPECT_TRUE(IsMatchOver(table.playerScores.totalScore, table.enemyScores.totalScore));
        EXPECT_TRUE(Winner(table));
        EXPECT_GE(engine.Game(), 2) << seed;
        EXPECT_EQ(engine.MovesPlayed() % 36, 0) << "every game plays all 36 hand cards";
        EXPECT_EQ(engine.MovesPlayed(), 36 * engine.Game());
    }
}

TEST(MatchEngine, DrawsEitherSideAsOpener) {
    int playerOpens = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        SeededRandom rng(seed);
        MatchEngine engine(rng);
        engine.StartNewMatch();
        playerOpens += engine.Mover() == Side::Player ? 1 : 0;
    }
    EXPECT_GT(playerOpens, 150);
    EXPECT_LT(playerOpens, 250);
}

TEST(MatchEngine, AlternatesWithinAGameAndTheLastMoverOpensTheNext) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        SeededRandom rng(seed);
        MatchEngine engine(rng);
        std::vector<Side> movers;
        std::vector<int> games;
        engine.OnMove([&](Side mover, const Move&, const MoveOutcome& outcome) {
            EXPECT_TRUE(outcome.Ok());
            movers.push_back(mover);
            games.push_back(engine.Game());
        });
        engine.StartNewMatch();
        engine.Run();
        for (std::size_t i = 1; i < movers.size(); ++i) {
            if (games[i] == games[i - 1]) {
                EXPECT_NE(movers[i], movers[i - 1]) << "seed " << seed << " move " << i;
            } else {
                EXPECT_EQ(movers[i], movers[i - 1]) << "seed " << seed << " game " << games[i];
            }
        }
    }
}

TEST(MatchEngine, CapturesCountTowardsTheTotals) {
    SeededRandom rng(5);
    MatchEngine engine(rng);
    int captured = 0;
    engine.OnMove([&](Side, const Move& move, const MoveOutcome& outcome) {
        if (outcome.capture) {
            captured += static_cast<int>(move.boardCards.size()) + 1;
        }
    });
    engine.StartNewMatch();
    while (engine.Game() == 1 && engine.Step()) {
    }
    // The first game's captures plus its leftovers are the 40 cards.
    EXPECT_LE(captured, 40);
    EXPECT_GT(captured, 0);
}

// Resuming from any save, read back from its text, must play on exactly as the uninterrupted match:
// the saved last capturer decides the leftovers, and the saved turn the opener, also across a
// second resume.
TEST(MatchEngine, ResumingAtAnyWritePointPlaysTheSameMatch) {
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        std::vector<SeededRandom> rngs;
        const std::vector<MatchState> saves = PlayRecorded(seed, &rngs);
        for (std::size_t i = 0; i < saves.size(); ++i) {
            const SavedMatchRead read = ReadSavedMatch(WriteSavedMatch(saves[i]));
            ASSERT_TRUE(read.match) << read.error;
            SeededRandom rng = rngs[i];
            MatchEngine resumed(rng);
            std::vector<MatchState> later;
            resumed.OnSave([&](const MatchState& state) { later.push_back(Normalised(state)); });
            resumed.Resume(*read.match);
            resumed.Run();
            ASSERT_EQ(later.size(), saves.size() - i - 1) << "seed " << seed << " save " << i;
            for (std::size_t k = 0; k < later.size(); ++k) {
                ASSERT_EQ(later[k], saves[i + 1 + k])
                    << "seed " << seed << " resumed at save " << i << ", save " << k << " after";
            }
        }
    }
}

TEST(MatchEngine, ResumeAfterAGamesLastMoveSavesTheOpenerOfTheNextGame) {
    const std::vector<MatchState> saves = PlayRecorded(3, nullptr);
    std::size_t last = 0;
    while (last < saves.size() && !(saves[last].table.GameOver() && !saves[last].finished)) {
        ++last;
    }
    ASSERT_LT(last + 1, saves.size());

    SeededRandom rng(77);
    MatchEngine first(rng);
    std::vector<MatchState> written;
    first.OnSave([&](const MatchState& state) { written.push_back(state); });
    first.Resume(*ReadSavedMatch(WriteSavedMatch(saves[last])).match);
    ASSERT_FALSE(written.empty());
    const MatchState betweenGames = written.front();
    EXPECT_EQ(betweenGames.game, saves[last].game + 1);
    // Live, the resumed table keeps its stored turn at the first decision.
    const bool playerOpens = first.Mover() == Side::Player;
    EXPECT_EQ(betweenGames.turn, playerOpens);
    EXPECT_EQ(betweenGames.turn, saves[last + 1].turn);

    MatchEngine second(rng);
    second.Resume(*ReadSavedMatch(WriteSavedMatch(betweenGames)).match);
    EXPECT_EQ(second.Mover() == Side::Player, playerOpens);
}

TEST(MatchEngine, AFinishedSaveStaysFinished) {
    const std::vector<MatchState> saves = PlayRecorded(8, nullptr);
    ASSERT_TRUE(saves.back().finished);
    SeededRandom rng(1);
    MatchEngine engine(rng);
    engine.Resume(*ReadSavedMatch(WriteSavedMatch(saves.back())).match);
    EXPECT_TRUE(engine.Finished());
    EXPECT_FALSE(engine.Step());
}

}  // namespace
}  // namespace zumbra::rules
