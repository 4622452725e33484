/*
 * Pins down both directions of the match document. The writing tests compare the JSON built from a
 * MatchDocumentSource as text, so the order of members counts as much as their values. The reading
 * tests change a detail of a playable document and hand it to ReadMatchDocument, which either
 * fills `document` or gives a reason in `error`. MatchViews keeps state between calls: the
 * opponent's view is set first, a new round builds on it, and the first move of that round builds
 * on both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/olderonline/MatchDocument.h"
#include "table/olderonline/MatchDocumentReader.h"
#include "table/olderonline/MatchViews.h"

namespace {

using platform::Json;
using zumbra::rules::Card;
using zumbra::rules::CardList;

// Takes the value first, the reverse of FromCategoryValue: C(7, 1) is the 7 of category 1. The
// result is dereferenced unchecked, so the pair has to exist.
Card C(int value, int category) {
    return *Card::FromCategoryValue(category, value);
}

// One card in the player's hand, nothing else: short enough to spell every document out.
MatchDocumentSource Tiny() {
    MatchDocumentSource source;
    source.playerCards = {C(1, 0)};
    source.iMadeLastMove = false;
    source.playerPlayFabId = "me";
    source.opponentPlayFabId = "you";
    source.dealerPlayFabId = "me";
    source.game = 2;
    return source;
}

const std::string kZero =
    R"({"totalScore":0,"zumbraScore":0,"cardsScore":0,"sevenScore":0,"coinScore":0,"sevenCoinScore":0})";
const std::string kOwnCards =
    R"({"playerCards":[{"value":1,"category":0}],"boardCards":[],"enemyCards":[],"deckCards":[],"playedCards":[]})";
// Seen from the other side the names swap in place: enemyCards takes the first position and
// playerCards the third, so a card keeps its spot in the text under the other name.
const std::string kOpponentCards =
    R"({"enemyCards":[{"value":1,"category":0}],"boardCards":[],"playerCards":[],"deckCards":[],"playedCards":[]})";
const std::string kOwnScores = R"({"playerScores":)" + kZero + R"(,"enemyScores":)" + kZero + "}";
const std::string kOpponentScores =
    R"({"enemyScores":)" + kZero + R"(,"playerScores":)" + kZero + "}";

TEST(MatchDocument, OwnViewAfterAMoveNamesTheOpponentToMove) {
    MatchDocumentSource source;
    source.playerCards = {C(3, 0)};
    source.boardCards = {C(5, 2), C(7, 1)};
    source.enemyCards = {C(1, 3), C(8, 0)};
    source.deckCards = {C(2, 2)};
    // The numbers follow the struct's field order, not the document's: the last one, 20, comes out
    // as cardsScore, the third member of the text.
    source.playerScores = {4, 1, 1, 2, 5, 20};
    source.enemyScores = {2, 0, 0, 1, 4, 15};
    // The source does not name whose turn it is; this flag being true is what makes "turn" read
    // "you".
    source.iMadeLastMove = true;
    source.playerPlayFabId = "me";
    source.opponentPlayFabId = "you";
    source.dealerPlayFabId = "you";
    source.game = 3;
    MatchViews views;
    views.SetPlayerGameInfo(source);
    EXPECT_EQ(
        platform::ToJsonText(views.PlayerGameInfo()),
        R"({"opponent":"you","turn":"you","dealer":"you","game":3,"iMadeLastMove":true,)"
        R"("cards":{"playerCards":[{"value":3,"category":0}],)"
        R"("boardCards":[{"value":5,"category":2},{"value":7,"category":1}],)"
        R"("enemyCards":[{"value":1,"category":3},{"value":8,"category":0}],)"
        R"("deckCards":[{"value":2,"category":2}],"playedCards":[]},)"
        R"("scores":{"playerScores":{"totalScore":4,"zumbraScore":1,"cardsScore":20,"sevenScore":2,"coinScore":5,"sevenCoinScore":1},)"
        R"("enemyScores":{"totalScore":2,"zumbraScore":0,"cardsScore":15,"sevenScore":1,"coinScore":4,"sevenCoinScore":0}},)"
        R"("move":"null"})");
}

// The source's iMadeLastMove is false and comes out inverted here. The text ends with the scores,
// since a "move" member appears only once AddMoveToEnemyGameInfo is called.
TEST(MatchDocument, OpponentsViewAtTurnStartNamesThisPlayerAsItsOpponent) {
    MatchViews views;
    views.SetEnemyGameInfo(Tiny());
    EXPECT_EQ(
        platform::ToJsonText(views.EnemyGameInfo()),
        R"({"opponent":"me","turn":"you","dealer":"me","game":2,"iMadeLastMove":true,"cards":)" +
            kOpponentCards + R"(,"scores":)" + kOpponentScores + "}");
}

TEST(MatchDocument, MoveIsAppendedInSelectionOrderAndAReplacedMoveGoesLast) {
    MatchViews views;
    views.SetEnemyGameInfo(Tiny());
    // This move has to vanish: the second call replaces it instead of extending the list, so the 9
    // is absent from the expected array.
    views.AddMoveToEnemyGameInfo(std::vector{C(9, 0)});
    const std::vector capture{C(3, 0), C(5, 2), C(7, 1)};  // the hand card first
    views.AddMoveToEnemyGameInfo(capture);
    const Json& view = views.EnemyGameInfo();
    EXPECT_EQ(std::prev(view.end()).key(), "move");
    EXPECT_EQ(platform::ToJsonText(view["move"]),
              R"([{"value":3,"category":0},{"value":5,"category":2},{"value":7,"category":1}])");
}

// Compared with the view SetEnemyGameInfo writes, "turn" has changed from "you" to "me" and left
// its second place for the end, because a replaced member goes behind the others.
const std::string kEnemyAfterNewRound =
    R"({"opponent":"me","dealer":"me","game":2,"iMadeLastMove":true,"cards":)" + kOpponentCards +
    R"(,"scores":)" + kOpponentScores + R"(,"turn":"me"})";

TEST(MatchDocument, NewRoundIsOneValueInBothPropertiesWithTheOpponentsView) {
    MatchViews views;
    views.SetEnemyGameInfo(Tiny());
    // Has to follow SetEnemyGameInfo, whose view it embeds as enemyGameInfo. The card given here
    // becomes "move1", while "move" stays the text "null".
    views.SetNewRound(Tiny(), std::vector{C(2, 1)});
    const std::string expected =
        R"({"opponent":"you","turn":"me","dealer":"me","game":2,"iMadeLastMove":false,"cards":)" +
        kOwnCards + R"(,"scores":)" + kOwnScores +
        R"(,"move":"null","move1":[{"value":2,"category":1}],"enemyGameInfo":)" +
        kEnemyAfterNewRound + "}";
    EXPECT_EQ(platform::ToJsonText(views.PlayerGameInfo()), expected);
    EXPECT_EQ(platform::ToJsonText(views.NextRound()), expected);
    EXPECT_EQ(platform::ToJsonText(views.EnemyGameInfo()), kEnemyAfterNewRound);
}

TEST(MatchDocument, FirstMoveOfRoundCarriesTheLastMoveAndTheNextRound) {
    MatchViews views;
    views.SetEnemyGameInfo(Tiny());
    views.SetNewRound(Tiny(), std::vector{C(2, 1)});
    // Two moves must not be confused: the 2 given to SetNewRound is the last move of the old round
    // and becomes the outer "move", while the 4 given here opens the new round and goes into
    // nextRound.
    views.AddFirstMoveOfRound(Tiny(), std::vector{C(4, 2)});
    // Inside nextRound playerCards and playerScores come first, so kOpponentCards and
    // kOpponentScores, with their swapped order, do not fit here.
    const std::string nextRound =
        R"({"opponent":"me","dealer":"me","turn":"you","game":2,"iMadeLastMove":false,)"
        R"("cards":{"playerCards":[],"boardCards":[],"enemyCards":[{"value":1,"category":0}],"deckCards":[],"playedCards":[]},)"
        R"("scores":{"playerScores":)" +
        kZero + R"(,"enemyScores":)" + kZero + R"(},"move":[{"value":4,"category":2}]})";
    EXPECT_EQ(platform::ToJsonText(views.EnemyGameInfo()),
              R"({"opponent":"me","dealer":"me","game":2,"iMadeLastMove":true,"cards":)" +
                  kOpponentCards + R"(,"scores":)" + kOpponentScores +
                  R"(,"move":[{"value":2,"category":1}],"nextRound":)" + nextRound +
                  R"(,"turn":"you"})");
}

TEST(MatchDocument, ResultOfATwelveToNineWin) {
    EXPECT_EQ(platform::ToJsonText(matchdocument::ResultDocument("you", 12, 9)),
              R"({"turn":"null","opponent":"you","scores":{"enemyScores":{"totalScore":9},)"
              R"("playerScores":{"totalScore":12}},"won":true,"alreadyFinished":true})");
    // A 9 to 9 tie is not a win; the player's total has to be higher.
    EXPECT_FALSE(matchdocument::ResultDocument("you", 9, 9)["won"].get<bool>());
}

// A fresh game as the reader opens it: 1-3 of the first suit in its hand, 4-7 on the board,
// 8-10 in the opponent's hand, the rest in the deck; the opponent lays 8 onto the 7.
Json FreshDocument() {
    MatchDocumentSource source;
    // Card::At goes through the first suit before the next, so n = 0 to 2 gives 1-3 and n = 7 to 9
    // gives 8-10. The piles get 3, 4, 3 and 30 cards, together the forty the reader insists on.
    for (int n = 0; n < Card::Count; ++n) {
        const Card card = Card::At(n);
        CardList& pile = n < 3    ? source.playerCards
                         : n < 7  ? source.boardCards
                         : n < 10 ? source.enemyCards
                                  : source.deckCards;
        pile.push_back(card);
    }
    source.playerPlayFabId = "me";
    source.opponentPlayFabId = "you";
    source.dealerPlayFabId = "you";
    Json document = matchdocument::OwnView(source, "me");
    // The hand card comes before the board card, and 8 + 7 makes the fifteen a capture needs. Both
    // cards also remain in their piles, because the move is still to be played.
    matchdocument::Replace(document, "move",
                           matchdocument::CardList(std::vector{C(8, 0), C(7, 0)}));
    return document;
}

struct ReadCase {
    const char* name;
    std::function<void(Json&)> change;
    const char* fault;  // a part of the reason, or null when the document reads
};

// Each row alters its own fresh document, so rows cannot influence one another. Rows with a null
// fault mark what the reader tolerates, such as a missing move, a null list or a number wrapped in
// a quoted text.
TEST(MatchDocumentReader, RefusesWhatTheTableCouldNotPlay) {
    const ReadCase cases[] = {
        {"fresh game", [](Json&) {}, nullptr},
        {"no move", [](Json& d) { d["move"] = "null"; }, nullptr},
        {"no move member", [](Json& d) { d.erase("move"); }, nullptr},
        {"a lay-down", [](Json& d) { d["move"] = matchdocument::CardList(std::vector{C(9, 0)}); },
         nullptr},
        {"null and [] lists", [](Json& d) { d["cards"]["playedCards"] = nullptr; }, nullptr},
        {"numbers as texts", [](Json& d) { d["game"] = "\"4\""; }, nullptr},
        {"finished", [](Json& d) { d = matchdocument::ResultDocument("you", 12, 9); }, nullptr},
        {"finished without a total",
         [](Json& d) {
             d = matchdocument::ResultDocument("you", 12, 9);
             d["scores"]["enemyScores"].erase("totalScore");
         },
         "totalScore"},
        {"not an object", [](Json& d) { d = Json::array(); }, "not an object"},
        {"no turn", [](Json& d) { d.erase("turn"); }, "\"turn\""},
        {"turn a number", [](Json& d) { d["turn"] = 7; }, "\"turn\" is not a text"},
        {"boolean as text", [](Json& d) { d["iMadeLastMove"] = "true"; }, "iMadeLastMove"},
        {"game not whole", [](Json& d) { d["game"] = 2.5; }, "\"game\""},
        {"score missing", [](Json& d) { d["scores"]["playerScores"].erase("sevenCoinScore"); },
         "sevenCoinScore"},
        {"no such card", [](Json& d) { d["cards"]["deckCards"][0]["value"] = 11; },
         "does not exist"},
        {"card twice", [](Json& d) { d["cards"]["deckCards"][0] = d["cards"]["boardCards"][0]; },
         "appears twice"},
        {"not forty",
         [](Json& d) {
             // Six rather than one: the deck drops from 30 to 24, still a whole number of deals of
             // two times three, which leaves the total of 34 cards as the fault.
             for (int k = 0; k < 6; ++k) {
                 d["cards"]["deckCards"].erase(0);
             }
         },
         "40"},
        {"deck of 29",
         [](Json& d) {
             // One captured card in cardsScore makes up for the one removed, so the sum of forty
             // holds and the deck of 29 is what is wrong.
             d["cards"]["deckCards"].erase(0);
             d["scores"]["enemyScores"]["cardsScore"] = 1;
         },
         "deck"},
        {"hands differ by two",
         [](Json& d) {
             // One card changes sides, leaving 2 against 4 with the total unchanged. It is copied
             // before the erase, which would put another card at index 0.
             d["cards"]["enemyCards"].push_back(d["cards"]["playerCards"][0]);
             d["cards"]["playerCards"].erase(0);
         },
         "hands"},
        {"move from the player's hand",
         [](Json& d) { d["move"] = matchdocument::CardList(std::vector{C(1, 0)}); }, "move"},
        {"board card first",
         [](Json& d) {
             // The same pair as in the valid move, reversed: the first card must come from the
             // opponent's hand.
             d["move"] = matchdocument::CardList(std::vector{C(7, 0), C(8, 0)});
         },
         "move"},
        {"not fifteen",
         [](Json& d) {
             // 8 + 6 = 14, although each card lies where a capture needs it.
             d["move"] = matchdocument::CardList(std::vector{C(8, 0), C(6, 0)});
         },
         "move"},
        {"empty move", [](Json& d) { d["move"] = Json::array(); }, "move"},
        {"good next round", [](Json& d) { d["nextRound"] = FreshDocument(); }, nullptr},
        {"bad next round",
         [](Json& d) {
             d["nextRound"] = FreshDocument();
             d["nextRound"]["game"] = "two";
         },
         "nextRound"},
        {"next round in a next round",
         [](Json& d) {
             // One next round is accepted by the row above it; a second level is not.
             d["nextRound"] = FreshDocument();
             d["nextRound"]["nextRound"] = FreshDocument();
         },
         "nextRound"},
        {"opponent's view without move1", [](Json& d) { d["enemyGameInfo"] = Json::object(); },
         "move1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json document = FreshDocument();
        c.change(document);
        const auto read = ReadMatchDocument(document);
        if (c.fault == nullptr) {
            EXPECT_TRUE(read.document.has_value()) << read.error;
        } else {
            EXPECT_FALSE(read.document.has_value());
            EXPECT_NE(read.error.find(c.fault), std::string::npos) << read.error;
        }
    }
}

TEST(MatchDocumentReader, ReadsTheTableFromItsReadersSide) {
    Json document = FreshDocument();
    // The text itself contains quotation marks; the reader strips them, so the turn comes back as
    // plain "me".
    document["turn"] = "\"me\"";
    const auto read = ReadMatchDocument(document);
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(read.document->turn, "me");
    EXPECT_EQ(read.document->dealer, "you");
    // The 8 is still in the opponent's hand although it heads the move: reading a document does
    // not play its move.
    EXPECT_EQ(read.document->table.enemyCards, (CardList{C(8, 0), C(9, 0), C(10, 0)}));
    EXPECT_EQ(read.document->table.deckCards.size(), 30u);
    EXPECT_EQ(read.document->move, (CardList{C(8, 0), C(7, 0)}));
}

}  // namespace
