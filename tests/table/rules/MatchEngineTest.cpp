/*
 * Plays whole matches through the engine and checks turn order, dealing, scoring, saving and
 * resuming. Some tests let Run or Step play both sides, while others alternate Advance, which
 * reports what happened next, with Play, which needs an open turn. Save callbacks collect match
 * states, and resumed engines are fed those states after a trip through their text form. Because
 * deals and computer choices draw from a seeded generator, comparing two matches also requires
 * generators in the same state. The online tests pair a dealing engine with one that receives its
 * deals from outside.
 */
#include "table/rules/MatchEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "table/rules/ComputerOpponent.h"

namespace zumbra::rules {
namespace {

// The save format cannot tell "nobody yet" from the computer, which single-player treats alike.
MatchState Normalised(MatchState state) {
    state.table.lastCapturer = state.table.lastCapturer.value_or(Side::Opponent);
    return state;
}

// Plays one match from the seed and returns its saves in writing order. If rngs is given, entry i
// holds the generator as it stood at save i, which a resumed engine needs to make the same draws.
// The callback is registered before the match starts so that early saves are recorded too.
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
        // A game deal puts 4 of the 40 cards on the board, which leaves 36 to be played from the
        // hands.
        EXPECT_EQ(engine.MovesPlayed() % 36, 0) << "every game plays all 36 hand cards";
        // Holds only because games are counted from 1 and the last game is played to its end: a
        // match of three games has 108 moves.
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
    // About 200 of 400 are expected with a standard deviation of 10, so the limits are five
    // deviations away.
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
            // Stored in step with the mover, so that equal indexes in both lists describe the same
            // move.
            games.push_back(engine.Game());
        });
        engine.StartNewMatch();
        engine.Run();
        for (std::size_t i = 1; i < movers.size(); ++i) {
            if (games[i] == games[i - 1]) {
                EXPECT_NE(movers[i], movers[i - 1]) << "seed " << seed << " move " << i;
            } else {
                // A game has an even number of moves, so its last mover is not its opener. If the
                // player opens game 1, the opponent makes move 36 and then also move 1 of game 2.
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
            // The extra one is the hand card, which leaves play together with the board cards it
            // captures.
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
            // A copy, because the resumed engine advances its generator. It must start from the
            // state recorded at this very save, or later deals and choices would differ.
            SeededRandom rng = rngs[i];
            MatchEngine resumed(rng);
            std::vector<MatchState> later;
            resumed.OnSave([&](const MatchState& state) { later.push_back(Normalised(state)); });
            resumed.Resume(*read.match);
            resumed.Run();
            // The resumed match must not write its starting save again: resuming at save 4 of 10,
            // counted from 0, leaves 5 more. The equal size also keeps the index i + 1 + k below
            // within range.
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
    // Finds the save written after a game's last move while the match still goes on, the point
    // where scoring and the next deal are still to come.
    while (last < saves.size() && !(saves[last].table.GameOver() && !saves[last].finished)) {
        ++last;
    }
    ASSERT_LT(last + 1, saves.size());

    // The seed need not match the recorded match. Only the game number and the opener are
    // compared, and neither depends on which cards are dealt.
    SeededRandom rng(77);
    MatchEngine first(rng);
    std::vector<MatchState> written;
    first.OnSave([&](const MatchState& state) { written.push_back(state); });
    first.Resume(*ReadSavedMatch(WriteSavedMatch(saves[last])).match);
    // Goes past the scoring and the new deal up to the first open turn, so the first save written
    // on the way belongs to the next game.
    first.AdvanceUntilMove();
    ASSERT_FALSE(written.empty());
    const MatchState betweenGames = written.front();
    EXPECT_EQ(betweenGames.game, saves[last].game + 1);
    // Live, the resumed table keeps its stored turn at the first decision.
    const bool playerOpens = first.Mover() == Side::Player;
    EXPECT_EQ(betweenGames.turn, playerOpens);
    EXPECT_EQ(betweenGames.turn, saves[last + 1].turn);

    MatchEngine second(rng);
    // Resumes a second time, from the save made between the games, to show that its stored turn
    // alone is enough to name the opener.
    second.Resume(*ReadSavedMatch(WriteSavedMatch(betweenGames)).match);
    second.AdvanceUntilMove();
    EXPECT_EQ(second.Mover() == Side::Player, playerOpens);
}

TEST(MatchEngine, AFinishedSaveStaysFinished) {
    const std::vector<MatchState> saves = PlayRecorded(8, nullptr);
    ASSERT_TRUE(saves.back().finished);
    SeededRandom rng(1);
    MatchEngine engine(rng);
    engine.Resume(*ReadSavedMatch(WriteSavedMatch(saves.back())).match);
    EXPECT_TRUE(engine.Finished());
    // False means there was nothing left to play, which is also what ends a stepping loop.
    EXPECT_FALSE(engine.Step());
}

}  // namespace
}  // namespace zumbra::rules

namespace zumbra::rules {
namespace {

// Shows a deal from the other side: the hands change places and the shared board cards stay.
// Applying it twice gives back the original deal.
Deal Mirrored(const Deal& deal) {
    return {deal.enemyCards, deal.boardCards, deal.playerCards};
}

// Plays the computer's choice for whichever side is to move. A turn must already be open through
// Advance, otherwise Play refuses the move.
MoveOutcome PlayComputer(MatchEngine& engine, RandomSource& rng) {
    const Side mover = engine.Mover();
    const Table& table = engine.CurrentTable();
    const ComputerMove move = ChooseComputerMove(table.boardCards, table.Hand(mover), rng);
    return engine.Play(mover, move.handCard, move.Taken());
}

TEST(MatchEngine, PlayRefusesMovesOutOfTurnAndChangesNothing) {
    SeededRandom rng(4);
    MatchEngine engine(rng);
    int saves = 0;
    engine.OnSave([&saves](const MatchState&) { ++saves; });
    // Naming the opener fixes whose turn comes first, which the refusals below rely on.
    engine.StartNewMatch(Side::Player);
    const Card mine = engine.CurrentTable().playerCards.front();
    const Card theirs = engine.CurrentTable().enemyCards.front();
    EXPECT_EQ(engine.Play(Side::Player, Move{mine, {}}).error, MoveError::NotYourTurn)
        << "no turn is open before the first decision";
    ASSERT_EQ(engine.Advance().next, Next::PlayerTurn);
    // Taken once the turn is open, so that any trace left by the three refused moves would show in
    // the comparison further down.
    const MatchState before = engine.Snapshot();
    const int savesBefore = saves;
    EXPECT_EQ(engine.Play(Side::Opponent, Move{theirs, {}}).error, MoveError::NotYourTurn);
    EXPECT_EQ(engine.Play(Side::Player, Move{theirs, {}}).error, MoveError::NoSuchHandCard);
    const Card board = engine.CurrentTable().boardCards.front();
    const MoveOutcome wrongSum = engine.Play(Side::Player, mine, std::span(&board, 1));
    // The cards come from the shuffle, so the error is compared only if the two values do not make
    // 15; a 7 and an 8 would be a proper capture.
    if (mine.Value() + board.Value() != 15) {
        EXPECT_EQ(wrongSum.error, MoveError::NotFifteen);
    }
    EXPECT_EQ(engine.Snapshot(), before);
    EXPECT_EQ(saves, savesBefore);

    const MoveOutcome layDown = engine.Play(Side::Player, Move{mine, {}});
    EXPECT_TRUE(layDown.LayDown());
    EXPECT_EQ(engine.CurrentTable().boardCards.back(), mine);
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_FALSE(engine.Snapshot().turn) << "the save names the side that moves next";
    EXPECT_EQ(engine.Play(Side::Player, Move{engine.CurrentTable().playerCards.front(), {}}).error,
              MoveError::NotYourTurn)
        << "one move per turn";
    EXPECT_EQ(engine.Advance().next, Next::OpponentTurn);
}

TEST(MatchEngine, AdvanceWalksRoundsGameEndsAndTheMatchEnd) {
    SeededRandom rng(9);
    MatchEngine engine(rng);
    engine.StartNewMatch();
    std::vector<Next> steps;
    for (AdvanceResult result = engine.Advance(); result.next != Next::MatchOver;
         result = engine.Advance()) {
        steps.push_back(result.next);
        if (result.TurnOpen()) {
            ASSERT_EQ(result.next == Next::PlayerTurn, engine.Mover() == Side::Player);
            ASSERT_TRUE(PlayComputer(engine, rng).Ok());
        } else if (result.next == Next::GameOver) {
            // At this point the table already contains the points of the finished game, while the
            // snapshot still gives the state before scoring. The difference between the two must
            // be exactly the points reported in the result.
            const Table& table = engine.CurrentTable();
            const MatchState before = engine.Snapshot();
            EXPECT_EQ(table.playerScores.totalScore,
                      before.table.playerScores.totalScore + result.end.playerPoints);
            EXPECT_EQ(table.enemyScores.totalScore,
                      before.table.enemyScores.totalScore + result.end.opponentPoints);
            EXPECT_TRUE(table.boardCards.empty());
        }
    }
    ASSERT_TRUE(engine.Finished());
    // Advancing a finished match is allowed and reports the winner again.
    EXPECT_EQ(engine.Advance().winner, Winner(engine.CurrentTable()));
    EXPECT_EQ(engine.Play(Side::Player, Move{}).error, MoveError::MatchFinished);
    const auto count = [&steps](Next next) { return std::count(steps.begin(), steps.end(), next); };
    EXPECT_EQ(count(Next::GameOver), engine.Game());
    // StartNewMatch deals the first game itself, so only later games are reported. Each game deal
    // includes the first round's hands, which leaves five of the six rounds to report. A match of
    // three games therefore gives 3 game ends, 2 game deals, 15 round deals and 108 turns.
    EXPECT_EQ(count(Next::GameDealt), engine.Game() - 1);
    EXPECT_EQ(count(Next::RoundDealt), 5 * engine.Game());
    EXPECT_EQ(count(Next::PlayerTurn) + count(Next::OpponentTurn), 36 * engine.Game());
}

// Two devices dealing each round themselves from one stored deck agree only when both give the
// deck's next three cards to the side that made the round's last move.
TEST(MatchEngine, ARoundsFirstThreeCardsCanGoToItsLastMover) {
    for (const bool lastMoverFirst : {false, true}) {
        SeededRandom rng(21);
        MatchEngine engine(rng, MatchOptions{.dealsLastMoverFirst = lastMoverFirst});
        engine.StartNewMatch(Side::Player);
        int rounds = 0;
        Side lastMover = Side::Player;
        CardList nextThree;
        for (AdvanceResult result = engine.Advance(); result.next != Next::MatchOver;
             result = engine.Advance()) {
            if (result.TurnOpen()) {
                // Mover and deck front are noted before every move, so when a round is dealt they
                // describe the last move before it. The deck does not change between deals, which
                // makes its first three cards the next ones to be handed out.
                lastMover = engine.Mover();
                const CardList& deck = engine.CurrentTable().deckCards;
                // The deck is empty during a game's last round, so the count is limited to what is
                // left.
                nextThree.assign(deck.begin(),
                                 deck.begin() + std::min<std::ptrdiff_t>(3, std::ssize(deck)));
                ASSERT_TRUE(PlayComputer(engine, rng).Ok());
            } else if (result.next == Next::RoundDealt) {
                const Side first = lastMoverFirst ? lastMover : Side::Player;
                EXPECT_EQ(engine.CurrentTable().Hand(first), nextThree);
                ++rounds;
            }
        }
        // One game has five round deals, so more than five means that rounds of a second game were
        // checked too.
        EXPECT_GT(rounds, 5);
    }
}

// A table may be left while the game's last cards are collected: the save then is the one before
// the scoring, which a resume scores itself, once.
TEST(MatchEngine, SnapshotAtAGameEndResumesToTheSameMatch) {
    SeededRandom rng(12);
    MatchEngine engine(rng);
    std::vector<MatchState> saves;
    engine.OnSave([&saves](const MatchState& state) { saves.push_back(state); });
    engine.StartNewMatch();
    AdvanceResult result = engine.AdvanceUntilMove();
    while (result.next != Next::GameOver) {
        if (result.TurnOpen()) {
            ASSERT_TRUE(PlayComputer(engine, rng).Ok());
        }
        result = engine.Advance();
    }
    const MatchState atGameEnd = engine.Snapshot();
    // Scoring at the game end has written no save yet, so the snapshot must equal the last one
    // written.
    EXPECT_EQ(atGameEnd, saves.back());
    // Each engine needs its own generator in the same state, since sharing one would mix their
    // draws.
    SeededRandom copy = rng;
    MatchEngine resumed(copy);
    // Resume returns a fault text on refusal and nothing on success.
    ASSERT_FALSE(resumed.Resume(*ReadSavedMatch(WriteSavedMatch(atGameEnd)).match));
    std::vector<MatchState> resumedSaves;
    resumed.OnSave([&resumedSaves](const MatchState& state) { resumedSaves.push_back(state); });
    // The resumed engine does the scoring in its first Advance and must arrive at the table the
    // uninterrupted engine already shows.
    ASSERT_EQ(resumed.Advance().next, Next::GameOver);
    EXPECT_EQ(resumed.CurrentTable(), engine.CurrentTable());
    // Drops the saves from before the game end, so that both lists start from the same point.
    saves.clear();
    engine.Run();
    resumed.Run();
    EXPECT_EQ(resumedSaves, saves);
}

TEST(MatchEngine, ResumeRefusesWhatTheSaveReaderRefuses) {
    SeededRandom rng(2);
    MatchEngine engine(rng);
    engine.StartNewMatch();
    const MatchState running = engine.Snapshot();
    MatchState impossible = running;
    // Games are counted from 1, so this single changed field makes an otherwise valid state
    // unacceptable.
    impossible.game = 0;
    const auto fault = engine.Resume(impossible);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("\"game\""), std::string::npos) << *fault;
    // A refused resume must leave the running match as it was.
    EXPECT_EQ(engine.Snapshot(), running);
}

// The online pair: the dealing device publishes each deal and move, the other applies them from
// its own side. Both engines must hold the same match, mirrored, at every step.
TEST(MatchEngine, AnExternallyDealtEngineFollowsTheDealerMoveForMove) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededRandom rng(seed);
        // The follower receives its deals and moves from outside, so its generator has no
        // influence on the match.
        SeededRandom unused(0);
        MatchEngine dealer(rng);
        MatchEngine follower(unused, {.nobody = Side::Player, .dealsItself = false});
        dealer.StartNewMatch(Side::Player);
        // The same device opens in both engines, but each engine calls its own side the player, so
        // the openers are opposite.
        follower.StartNewMatch(Side::Opponent);
        ASSERT_EQ(follower.Advance().next, Next::DealNeeded);
        // The dealer has already dealt inside StartNewMatch, so the opening deal is handed over
        // before the two advance in step.
        ASSERT_EQ(follower.ApplyDeal(Mirrored(dealer.LastDeal())), DealError::None);
        // The bound keeps engines that never finish from looping forever; the checks after the
        // loop then report it.
        for (int steps = 0; steps < 5000; ++steps) {
            const AdvanceResult led = dealer.Advance();
            const AdvanceResult followed = follower.Advance();
            if (led.next == Next::RoundDealt || led.next == Next::GameDealt) {
                // What the dealer reports as done, the follower reports as needed. The deal must
                // be applied before the next Advance for both to stay level.
                ASSERT_EQ(followed.next, Next::DealNeeded) << ToString(led.next);
                ASSERT_EQ(follower.ApplyDeal(Mirrored(dealer.LastDeal())), DealError::None);
            } else if (led.TurnOpen()) {
                ASSERT_EQ(followed.next,
                          led.next == Next::PlayerTurn ? Next::OpponentTurn : Next::PlayerTurn);
                const Side mover = dealer.Mover();
                const Table& table = dealer.CurrentTable();
                const ComputerMove move =
                    ChooseComputerMove(table.boardCards, table.Hand(mover), rng);
                const MoveOutcome outcome = dealer.Play(mover, move.handCard, move.Taken());
                ASSERT_TRUE(outcome.Ok());
                const MoveOutcome mirrored =
                    follower.Play(Other(mover), move.handCard, move.Taken());
                ASSERT_TRUE(mirrored.Ok()) << ToString(mirrored.error);
                EXPECT_EQ(mirrored.sweep, outcome.sweep);
            } else {
                ASSERT_EQ(followed.next, led.next) << ToString(led.next);
            }
            const Table& a = dealer.CurrentTable();
            const Table& b = follower.CurrentTable();
            ASSERT_EQ(a.playerCards, b.enemyCards);
            ASSERT_EQ(a.enemyCards, b.playerCards);
            ASSERT_EQ(a.boardCards, b.boardCards);
            // Only the deck sizes are compared, because the follower learns which cards come next
            // one deal at a time.
            ASSERT_EQ(a.deckCards.size(), b.deckCards.size());
            ASSERT_EQ(a.playerScores, b.enemyScores);
            ASSERT_EQ(a.enemyScores, b.playerScores);
            ASSERT_EQ(a.lastCapturer.has_value(), b.lastCapturer.has_value());
            if (a.lastCapturer) {
                // Both optionals are known to agree on being set, so each can be dereferenced here
                // and must name opposite sides.
                ASSERT_EQ(*a.lastCapturer, Other(*b.lastCapturer));
            }
            ASSERT_EQ(dealer.Game(), follower.Game());
            if (led.next == Next::MatchOver) {
                break;
            }
        }
        EXPECT_TRUE(dealer.Finished());
        EXPECT_TRUE(follower.Finished());
    }
}

TEST(MatchEngine, ApplyDealRefusesDealsThatCannotBePlayed) {
    SeededRandom rng(0);
    MatchEngine engine(rng, {.dealsItself = false});
    engine.StartNewMatch();
    ASSERT_EQ(engine.ExpectedDeal(), DealKind::Game);
    // Builds a list from deck numbers, so that repeated and already dealt cards are easy to spot
    // in the cases below.
    const auto cards = [](std::initializer_list<int> numbers) {
        CardList list;
        for (const int n : numbers) {
            list.push_back(Card::At(n));
        }
        return list;
    };
    const Deal game{cards({0, 1, 2}), cards({3, 4, 5, 6}), cards({7, 8, 9})};
    const struct {
        const char* name;
        Deal deal;
        DealError error;
    } refused[] = {
        {"a round's shape for a game",
         {cards({0, 1, 2}), {}, cards({7, 8, 9})},
         DealError::WrongCount},
        {"two hand cards",
         {cards({0, 1}), cards({3, 4, 5, 6}), cards({7, 8, 9})},
         DealError::WrongCount},
        {"a card twice",
         {cards({0, 1, 2}), cards({3, 4, 5, 6}), cards({7, 8, 0})},
         DealError::RepeatedCard},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine.ApplyDeal(c.deal), c.error);
        // A refusal must keep the engine waiting for the same deal, so that a correct one can
        // still follow.
        EXPECT_EQ(engine.ExpectedDeal(), DealKind::Game);
    }
    ASSERT_EQ(engine.ApplyDeal(game), DealError::None);
    EXPECT_EQ(engine.CurrentTable().deckCards.size(), 30U);
    // Once a deal is accepted, another is refused until the current hands are played out.
    EXPECT_EQ(engine.ApplyDeal(game), DealError::NotExpected);
    // Play out the first round, lay-downs only, to reach the next deal.
    while (engine.Advance().TurnOpen()) {
        const Side mover = engine.Mover();
        ASSERT_TRUE(engine.Play(mover, Move{engine.CurrentTable().Hand(mover).front(), {}}).Ok());
    }
    ASSERT_EQ(engine.ExpectedDeal(), DealKind::Round);
    EXPECT_EQ(engine.ApplyDeal({cards({10, 11, 12}), {}, cards({13, 14, 0})}),
              DealError::NotUndealt)
        << "card 0 lies on the board";
    // A round deal brings three cards for each hand and none for the board, so the single board
    // card is enough to refuse it.
    EXPECT_EQ(engine.ApplyDeal({cards({10, 11, 12}), cards({15}), cards({13, 14, 16})}),
              DealError::WrongCount);
    EXPECT_EQ(engine.ApplyDeal({cards({10, 11, 12}), {}, cards({13, 14, 15})}), DealError::None);
    // The opening deal of 10 cards left 30, and this round takes 6 more. The refused deals must
    // not have taken any.
    EXPECT_EQ(engine.CurrentTable().deckCards.size(), 24U);
}

}  // namespace
}  // namespace zumbra::rules
