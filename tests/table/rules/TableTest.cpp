/*
 * Exercises the card rules on a bare Table, without any scene. Dealing moves cards from the front
 * of the deck into the hands and the board; a move then either lays a hand card down or captures
 * board cards that make 15 with it, and the end of a game hands out the leftovers and turns the
 * counters into total points. Most tests set up the piles by hand, make one call and compare whole
 * piles or counters, so order inside a pile matters as well as content. Refused deals and moves
 * must leave the table as it was.
 */
#include "table/rules/Table.h"

#include <gtest/gtest.h>

#include <array>

#include "table/rules/Deck.h"
#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using test::C;
using test::Coins;

// Tallies the cards of both hands, the board and the deck by deck number. A one in every slot
// proves that no card is lost or doubled, which holds only before a capture, since captured cards
// leave these piles and live on only in the score counters.
std::array<int, Card::Count> CountEveryCard(const Table& table) {
    std::array<int, Card::Count> count{};
    for (const CardList* list :
         {&table.playerCards, &table.boardCards, &table.enemyCards, &table.deckCards}) {
        for (const Card card : *list) {
            ++count[static_cast<std::size_t>(card.DeckNumber())];
        }
    }
    return count;
}

TEST(Deal, NewGameGivesThreeToThePlayerFourToTheBoardThreeToTheOpponent) {
    Table table;
    SeededRandom rng(1);
    StartGame(table, rng);
    EXPECT_EQ(table.playerCards.size(), 3u);
    EXPECT_EQ(table.boardCards.size(), 4u);
    EXPECT_EQ(table.enemyCards.size(), 3u);
    EXPECT_EQ(table.deckCards.size(), 30u);
    // The sizes alone, 3 + 4 + 3 + 30 = 40, would also fit a deck with one card doubled and
    // another lost; the tally per card rules that out.
    for (const int n : CountEveryCard(table)) {
        EXPECT_EQ(n, 1);
    }
}

TEST(Deal, TakesFromTheFrontInPlaceOrder) {
    Table table;
    // An unshuffled deck makes the deal order visible: 0 to 2 go to the player, 3 to 6 to the
    // board and 7 to 9 to the opponent.
    table.deckCards = FullDeck();
    ASSERT_TRUE(DealGame(table));
    EXPECT_EQ(table.playerCards, (CardList{Card::At(0), Card::At(1), Card::At(2)}));
    EXPECT_EQ(table.boardCards, (CardList{Card::At(3), Card::At(4), Card::At(5), Card::At(6)}));
    EXPECT_EQ(table.enemyCards, (CardList{Card::At(7), Card::At(8), Card::At(9)}));
    EXPECT_EQ(table.deckCards.front(), Card::At(10));

    table.playerCards.clear();
    table.enemyCards.clear();
    // The side passed in gets its three cards first, so the opponent now holds 10 to 12 and the
    // player 13 to 15. The board gets nothing in a round deal, and the deck drops from 30 to 24.
    ASSERT_TRUE(DealRound(table, Side::Opponent));
    EXPECT_EQ(table.enemyCards, (CardList{Card::At(10), Card::At(11), Card::At(12)}));
    EXPECT_EQ(table.playerCards, (CardList{Card::At(13), Card::At(14), Card::At(15)}));
    EXPECT_EQ(table.deckCards.size(), 24u);
}

TEST(Deal, RefusesAShortDeckAndChangesNothing) {
    Table table;
    // Five cards are one short of the six that a round deal needs, and well short of the ten for a
    // new game. Both deals must refuse before they take the first card, or the comparison with the
    // copy fails.
    table.deckCards = {Card::At(0), Card::At(1), Card::At(2), Card::At(3), Card::At(4)};
    const Table before = table;
    EXPECT_FALSE(DealRound(table));
    EXPECT_FALSE(DealGame(table));
    EXPECT_EQ(table, before);
}

TEST(StartGame, KeepsTotalsAndLastCapturerAndZeroesTheGameCounters) {
    Table table;
    table.playerScores = {.totalScore = 7,
                          .zumbraScore = 2,
                          .coinSevenScore = 1,
                          .sevenScore = 3,
                          .coinScore = 6,
                          .cardsScore = 25};
    table.enemyScores.totalScore = 4;
    table.lastCapturer = Side::Player;
    SeededRandom rng(2);
    StartGame(table, rng);
    // Members left out of the initializer are zero, so this one comparison shows both that the
    // total of 7 survived and that the counters of the previous game were cleared.
    EXPECT_EQ(table.playerScores, (ScoreCounters{.totalScore = 7}));
    EXPECT_EQ(table.enemyScores, (ScoreCounters{.totalScore = 4}));
    EXPECT_EQ(table.lastCapturer, Side::Player);
}

// One attempted move of the opponent: its hand, the board, the card it plays and the cards it
// wants to take. An empty taken list means a lay-down, and error is what both CheckMove and
// PlayMove must report.
struct MoveCase {
    const char* name;
    CardList hand;
    CardList board;
    Card handCard;
    CardList taken;
    MoveError error;
};

TEST(CheckMove, AcceptsFifteenAndLayDownsAndNamesEachFault) {
    // Apart from the sums of 14 and 16, each faulty case still adds up to 15, so only the named
    // fault can refuse it. In the repeated card case, for example, 5 + 5 + 5 is 15 although the
    // board holds just one of the two fives.
    const MoveCase cases[] = {
        {"single card makes 15", {C(0, 5)}, {C(2, 10)}, C(0, 5), {C(2, 10)}, MoveError::None},
        {"several cards make 15",
         {C(0, 1)},
         {C(2, 4), C(3, 10)},
         C(0, 1),
         {C(3, 10), C(2, 4)},
         MoveError::None},
        {"lay-down while a capture exists", {C(0, 5)}, {C(2, 10)}, C(0, 5), {}, MoveError::None},
        {"lay-down on an empty board", {C(0, 5)}, {}, C(0, 5), {}, MoveError::None},
        {"sum of 14", {C(0, 4)}, {C(2, 10)}, C(0, 4), {C(2, 10)}, MoveError::NotFifteen},
        {"sum of 16", {C(0, 6)}, {C(2, 10)}, C(0, 6), {C(2, 10)}, MoveError::NotFifteen},
        {"hand card not held",
         {C(0, 5)},
         {C(2, 10)},
         C(1, 5),
         {C(2, 10)},
         MoveError::NoSuchHandCard},
        {"hand card taken from the board",
         {C(0, 2)},
         {C(2, 5), C(3, 10)},
         C(2, 5),
         {C(3, 10)},
         MoveError::NoSuchHandCard},
        {"taken card not on the board",
         {C(0, 5)},
         {C(2, 10)},
         C(0, 5),
         {C(3, 10)},
         MoveError::NoSuchBoardCard},
        {"board card taken twice",
         {C(0, 5)},
         {C(2, 5)},
         C(0, 5),
         {C(2, 5), C(2, 5)},
         MoveError::RepeatedCard},
        {"second hand card as a board card",
         {C(0, 5), C(3, 10)},
         {},
         C(0, 5),
         {C(3, 10)},
         MoveError::NoSuchBoardCard},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        table.enemyCards = c.hand;
        table.boardCards = c.board;
        EXPECT_EQ(CheckMove(table, Side::Opponent, c.handCard, c.taken), c.error);
        const Table before = table;
        const MoveOutcome outcome = PlayMove(table, Side::Opponent, c.handCard, c.taken);
        EXPECT_EQ(outcome.error, c.error);
        // A refused move may not leave half of its work behind, such as a card already gone from
        // the hand.
        if (!outcome.Ok()) {
            EXPECT_EQ(table, before);
        }
    }
}

TEST(PlayMove, LayDownAppendsTheCardToTheBoard) {
    Table table;
    table.playerCards = {C(0, 3), C(0, 9)};
    table.boardCards = {C(2, 2)};
    const MoveOutcome outcome = PlayMove(table, Side::Player, Move{C(0, 9), {}});
    EXPECT_TRUE(outcome.Ok());
    EXPECT_FALSE(outcome.capture);
    EXPECT_EQ(table.playerCards, (CardList{C(0, 3)}));
    EXPECT_EQ(table.boardCards, (CardList{C(2, 2), C(0, 9)}));
    EXPECT_EQ(table.playerScores, ScoreCounters{});
    // Laying down is no capture, so a table where nobody has captured yet still has no last
    // capturer.
    EXPECT_FALSE(table.lastCapturer);
}

TEST(PlayMove, CaptureScoresTheCardsAndMakesTheMoverLastCapturer) {
    Table table;
    table.enemyCards = {Coins(7), C(0, 1)};
    table.boardCards = {C(2, 3), C(3, 7), C(0, 5), Coins(1)};
    // 7 + 5 + 3 = 15. The taken cards are named in another order than they lie on the board, and
    // the two that stay must keep their own order.
    const MoveOutcome outcome = PlayMove(table, Side::Opponent, Move{Coins(7), {C(0, 5), C(2, 3)}});
    ASSERT_TRUE(outcome.Ok());
    EXPECT_TRUE(outcome.capture);
    EXPECT_FALSE(outcome.sweep);
    EXPECT_EQ(table.boardCards, (CardList{C(3, 7), Coins(1)}));
    EXPECT_EQ(table.enemyCards, (CardList{C(0, 1)}));
    // The played card counts along with the two taken ones, which gives cardsScore 3. Coins(7)
    // alone raises three further counters, while the other seven stays on the board and scores
    // nothing.
    EXPECT_EQ(
        table.enemyScores,
        (ScoreCounters{.coinSevenScore = 1, .sevenScore = 1, .coinScore = 1, .cardsScore = 3}));
    EXPECT_EQ(table.lastCapturer, Side::Opponent);
}

TEST(PlayMove, CaptureOfTheWholeBoardIsASweep) {
    Table table;
    table.playerCards = {C(0, 5)};
    table.boardCards = {C(2, 4), C(3, 6)};
    // 5 + 6 + 4 = 15 empties the board, which makes the capture a sweep and adds one to
    // zumbraScore.
    const MoveOutcome outcome = PlayMove(table, Side::Player, Move{C(0, 5), {C(3, 6), C(2, 4)}});
    EXPECT_TRUE(outcome.sweep);
    EXPECT_EQ(table.playerScores.zumbraScore, 1);
    EXPECT_EQ(table.playerScores.cardsScore, 3);
}

TEST(MoveFromCards, FindsTheHandCardWhereverItStands) {
    const CardList hand = {C(0, 5), C(0, 8)};
    // The one selected card that is also in the hand becomes the hand card, and the rest keep
    // their order as board cards. With none or two of them in the hand the choice is not clear, so
    // no move results.
    const auto move = Move::FromCards(CardList{C(2, 3), C(0, 5), C(3, 7)}, hand);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->handCard, C(0, 5));
    EXPECT_EQ(move->boardCards, (CardList{C(2, 3), C(3, 7)}));
    EXPECT_EQ(move->Cards(), (CardList{C(0, 5), C(2, 3), C(3, 7)}));
    EXPECT_FALSE(Move::FromCards(CardList{C(2, 3)}, hand));
    EXPECT_FALSE(Move::FromCards(CardList{C(0, 5), C(0, 8)}, hand));
    EXPECT_FALSE(Move::FromCards(CardList{}, hand));
}

TEST(IsCaptureSelection, NeedsExactlyOneHandCardAndFifteen) {
    // The hand holds a 5 and a 10 on purpose: together they make 15, so only the rule of exactly
    // one hand card can reject that pair.
    const CardList hand = {C(0, 5), C(0, 10)};
    struct Case {
        CardList selected;
        bool glows;
    } cases[] = {
        {{C(0, 5), C(2, 10)}, true},
        {{C(2, 10), C(0, 5)}, true},
        {{C(0, 5), C(0, 10)}, false},  // two hand cards
        {{C(2, 5), C(3, 10)}, false},  // board cards only
        {{C(0, 5), C(2, 9)}, false},
        {{C(0, 5)}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCaptureSelection(c.selected, hand), c.glows) << c.selected.size();
    }
}

TEST(EndGame, LeftoversGoToTheLastCapturerOrToWhomNobodyMeans) {
    // The side in nobody counts only when lastCapturer is empty. The first two rows name the
    // opposite side there to show that it is then ignored.
    struct Case {
        std::optional<Side> lastCapturer;
        Side nobody;
        Side taker;
    } cases[] = {
        {Side::Player, Side::Opponent, Side::Player},
        {Side::Opponent, Side::Player, Side::Opponent},
        {std::nullopt, Side::Opponent, Side::Opponent},
        {std::nullopt, Side::Player, Side::Player},
    };
    for (const Case& c : cases) {
        Table table;
        table.boardCards = {C(0, 2), C(2, 3)};
        table.lastCapturer = c.lastCapturer;
        const GameEnd end = EndGame(table, c.nobody);
        EXPECT_EQ(end.taker, c.taker);
        EXPECT_EQ(end.collected, (CardList{C(0, 2), C(2, 3)}));
        EXPECT_TRUE(table.boardCards.empty());
        // Collecting the leftovers is never a sweep.
        EXPECT_EQ(table.Scores(c.taker).zumbraScore, 0);
        EXPECT_EQ(table.Scores(c.taker).cardsScore, 2);
        EXPECT_EQ(table.Scores(Other(c.taker)).cardsScore, 0);
    }
}

TEST(EndGame, AddsGamePointsAndReportsTheMatchEnd) {
    Table table;
    // The player gains 1 for the sweep and 3 for leading in sevens (3 to 1), coins (6 to 4) and
    // cards (22 to 18), and the opponent gains 1 for the coin seven. That makes 13 to 11. The
    // board is empty, so no leftovers shift these counters.
    table.playerScores = {
        .totalScore = 9, .zumbraScore = 1, .sevenScore = 3, .coinScore = 6, .cardsScore = 22};
    table.enemyScores = {
        .totalScore = 10, .coinSevenScore = 1, .sevenScore = 1, .coinScore = 4, .cardsScore = 18};
    const GameEnd end = EndGame(table, Side::Opponent);
    EXPECT_EQ(table.playerScores.totalScore, 9 + 1 + 3);
    EXPECT_EQ(table.enemyScores.totalScore, 10 + 1);
    EXPECT_TRUE(end.matchOver);
    EXPECT_EQ(Winner(table), Side::Player);
}

}  // namespace
}  // namespace zumbra::rules
