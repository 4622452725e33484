/*
 * Checks the text form of a match: what WriteSavedMatch puts out, what ReadSavedMatch takes back
 * or refuses, and how ReplaceSecondsPlayed swaps the clock. The states come from a small
 * hand-built match and from the saves the engine reports while it plays a seeded match. The
 * refusal tests parse a valid save into JSON, damage a copy per case and look for a telling piece
 * of text in the reader's error. Since the reader checks several rules, a case often has to adjust
 * other members so that the rule under test is the one broken.
 */
#include "table/rules/SavedMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "table/rules/MatchEngine.h"
#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using nlohmann::ordered_json;
using test::C;

// Relies on ordered_json handing members back in the order of the text; the plain json type sorts
// its keys, which would hide a change of order.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Every save of one computer-against-computer match, in write order.
std::vector<MatchState> SavesOfAMatch(std::uint64_t seed) {
    SeededRandom rng(seed);
    MatchEngine engine(rng);
    std::vector<MatchState> saves;
    // The callback is set before StartNewMatch so that a save made while starting is caught too;
    // the round trip test takes the first entry as the fresh match.
    engine.OnSave([&](const MatchState& state) { saves.push_back(state); });
    engine.StartNewMatch();
    engine.Run();
    return saves;
}

// A valid unfinished save that the refusal tests damage. Its cards add up to 40: 1 + 2 in the
// hands, 2 on the board, 18 in the deck and 9 + 8 already captured. The opponent holds one card
// more and turn is false, so the larger hand moves next. Changing a list or a cardsScore here
// upsets that balance, and with it expected messages such as "make 41 cards".
MatchState SmallMidRoundMatch() {
    MatchState match;
    match.table.playerCards = {C(0, 1)};
    match.table.boardCards = {C(1, 7), C(3, 10)};
    match.table.enemyCards = {C(2, 4), C(2, 5)};
    // Takes the first 18 cards in Card::At order that are not already in a hand or on the board,
    // so no card appears twice.
    for (int n = 0; n < Card::Count && match.table.deckCards.size() < 18; ++n) {
        const Card card = Card::At(n);
        const auto& t = match.table;
        const bool used = std::count(t.playerCards.begin(), t.playerCards.end(), card) +
                              std::count(t.boardCards.begin(), t.boardCards.end(), card) +
                              std::count(t.enemyCards.begin(), t.enemyCards.end(), card) >
                          0;
        if (!used) {
            match.table.deckCards.push_back(card);
        }
    }
    match.table.playerScores = {
        .totalScore = 4, .zumbraScore = 1, .sevenScore = 1, .coinScore = 2, .cardsScore = 9};
    match.table.enemyScores = {.totalScore = 6, .cardsScore = 8};
    match.table.lastCapturer = Side::Player;
    match.turn = false;
    match.game = 3;
    match.secondsPlayed = 250;
    return match;
}

// The key lists are compared whole, so an extra, missing or moved member fails. The match is
// unfinished and the "finished" member is therefore absent, not written as false.
TEST(SavedMatch, WritesTheMembersInOrder) {
    const auto root = ordered_json::parse(WriteSavedMatch(SmallMidRoundMatch()));
    EXPECT_EQ(Keys(root),
              (std::vector<std::string>{"turn", "playerCards", "boardCards", "enemyCards",
                                        "deckCards", "playerScores", "enemyScores", "game",
                                        "lastCapturer", "secondsPlayed"}));
    EXPECT_EQ(Keys(root["playerScores"]),
              (std::vector<std::string>{"totalScore", "zumbraScore", "coinSevenScore", "sevenScore",
                                        "coinScore", "cardsScore"}));
    EXPECT_EQ(Keys(root["boardCards"][0]), (std::vector<std::string>{"category", "value"}));
}

// Compares the exact text, so added spaces or a number written as 12.0 would fail. The four card
// lists are empty and left out, and a lastCapturer that was never set is written as false.
TEST(SavedMatch, WritesWholeNumbersAndCardEntries) {
    MatchState match;
    match.finished = true;
    match.turn = true;
    match.table.playerScores = {.totalScore = 12,
                                .zumbraScore = 1,
                                .coinSevenScore = 1,
                                .sevenScore = 3,
                                .coinScore = 6,
                                .cardsScore = 22};
    match.table.enemyScores = {.totalScore = 9, .cardsScore = 18};
    match.game = 4;
    match.secondsPlayed = 301;
    EXPECT_EQ(WriteSavedMatch(match),
              R"({"turn":true,"finished":true,)"
              R"("playerScores":{"totalScore":12,"zumbraScore":1,"coinSevenScore":1,)"
              R"("sevenScore":3,"coinScore":6,"cardsScore":22},)"
              R"("enemyScores":{"totalScore":9,"zumbraScore":0,"coinSevenScore":0,)"
              R"("sevenScore":0,"coinScore":0,"cardsScore":18},)"
              R"("game":4,"lastCapturer":false,"secondsPlayed":301})");

    const auto root = ordered_json::parse(WriteSavedMatch(SmallMidRoundMatch()));
    EXPECT_EQ(root["boardCards"].dump(), R"([{"category":1,"value":7},{"category":3,"value":10}])");
}

// Takes four states from one played match: the first save, the first with uneven hands, the first
// of game 2 and the last.
TEST(SavedMatch, RoundTripsAtEveryKindOfWritePoint) {
    const std::vector<MatchState> saves = SavesOfAMatch(11);
    ASSERT_GT(saves.size(), 40u);
    // Pointers into saves stay valid because the vector is const and cannot grow any more.
    const MatchState* fresh = &saves.front();
    const MatchState* midRound = nullptr;
    const MatchState* betweenGames = nullptr;
    for (const MatchState& save : saves) {
        if (!midRound && save.table.playerCards.size() != save.table.enemyCards.size()) {
            midRound = &save;
        }
        if (!betweenGames && save.game == 2) {
            betweenGames = &save;
        }
    }
    const MatchState* finished = &saves.back();
    // A match that never reached these points would leave a null pointer for the loop to follow,
    // so the test has to stop here.
    ASSERT_TRUE(midRound && betweenGames);
    ASSERT_TRUE(finished->finished);
    for (const MatchState* save : {fresh, midRound, betweenGames, finished}) {
        const std::string text = WriteSavedMatch(*save);
        const SavedMatchRead read = ReadSavedMatch(text);
        ASSERT_TRUE(read.match) << read.error << "\n" << text;
        MatchState expected = *save;
        // The text has no form for an unset capturer: it is written as false, which reads back as
        // the opponent. The expected state needs the same substitution before the two are
        // compared.
        expected.table.lastCapturer = expected.table.lastCapturer.value_or(Side::Opponent);
        EXPECT_EQ(*read.match, expected) << text;
        // Writing the state just read must give the same text again, so repeated loading and
        // saving does not drift.
        EXPECT_EQ(WriteSavedMatch(*read.match), text);
    }
}

// The match names the player, so the opponent found in the second half can come only from the
// reader's default for a missing member.
TEST(SavedMatch, LastCapturerRoundTripsAndIsTheComputerInAnOlderSave) {
    MatchState match = SmallMidRoundMatch();
    auto read = ReadSavedMatch(WriteSavedMatch(match));
    ASSERT_TRUE(read.match) << read.error;
    EXPECT_EQ(read.match->table.lastCapturer, Side::Player);

    auto older = ordered_json::parse(WriteSavedMatch(match));
    older.erase("lastCapturer");
    read = ReadSavedMatch(older.dump());
    ASSERT_TRUE(read.match) << read.error;
    EXPECT_EQ(read.match->table.lastCapturer, Side::Opponent);
}

// The presence of the member counts, not its value, so false still reads as finished. The lists
// stay empty and 22 + 18 makes 40, which keeps the other rules satisfied.
TEST(SavedMatch, AnyFinishedMemberMarksTheMatchFinished) {
    MatchState match;
    match.finished = true;
    match.table.playerScores.cardsScore = 22;
    match.table.enemyScores.cardsScore = 18;
    auto root = ordered_json::parse(WriteSavedMatch(match));
    root["finished"] = false;
    const auto read = ReadSavedMatch(root.dump());
    ASSERT_TRUE(read.match) << read.error;
    EXPECT_TRUE(read.match->finished);
}

// A number in quotes, a capitalised boolean and a leading space are accepted. The leniency has
// limits: the next test has "third" as a game and the number 1 as a turn, and both are refused.
TEST(SavedMatch, ReadsMembersWrittenAsText) {
    auto root = ordered_json::parse(WriteSavedMatch(SmallMidRoundMatch()));
    root["game"] = "3";
    root["turn"] = "False";
    root["boardCards"][0]["value"] = " 7";
    const auto read = ReadSavedMatch(root.dump());
    ASSERT_TRUE(read.match) << read.error;
    EXPECT_EQ(read.match->game, 3);
    EXPECT_FALSE(read.match->turn);
    EXPECT_EQ(read.match->table.boardCards.front(), C(1, 7));
}

// One way to damage a valid save. apply is a plain function pointer, so the lambdas given for it
// cannot capture and work on root alone; mentions is text that the reader's error has to contain.
struct Corruption {
    const char* name;
    const char* mentions;
    void (*apply)(ordered_json& root);
};

// A save refused for some other reason still fails its case, because the error must contain
// mentions. The card entered twice also brings the count to 41, yet the error has to speak of the
// duplicate.
TEST(SavedMatch, RefusesSavesThatCannotBeResumed) {
    const Corruption corruptions[] = {
        {"a card twice", "appears twice",
         [](ordered_json& r) { r["boardCards"].push_back(r["playerCards"][0]); }},
        {"an entry naming no card", "names no card",
         [](ordered_json& r) {
             // The valid cards here use categories 0 to 3, so 4 is the first one past them. The
             // JSON library turns a list of pairs that start with a string into an object.
             r["boardCards"][1] = {{"category", 4}, {"value", 1}};
         }},
        {"a value of 11", "names no card",
         [](ordered_json& r) { r["boardCards"][1]["value"] = 11; }},
        {"an entry that is not an object", "not a card entry",
         [](ordered_json& r) { r["deckCards"][0] = 5; }},
        {"counts that do not make 40", "make 41 cards",
         [](ordered_json& r) { r["enemyScores"]["cardsScore"] = 9; }},
        {"a deck of 17 cards", "a deck of 17",
         [](ordered_json& r) {
             // One card leaves the deck and one more counts as captured, so the total stays 40 and
             // the deck size is what gets refused.
             r["deckCards"].erase(0);
             r["enemyScores"]["cardsScore"] = 9;
         }},
        {"a deck of 36 cards", "a deck of 36",
         [](ordered_json& r) {
             // Rebuilds the whole layout: 36 cards in the deck, one in either hand and two on the
             // board make 40, with nothing captured.
             r["deckCards"] = ordered_json::array();
             // Starts at 4 because the category 0 cards of value 1 to 4 are placed by hand
             // afterwards. They have to be Card::At(0) to Card::At(3), or a card would appear
             // twice.
             for (int n = 4; n < 40; ++n) {
                 const Card card = Card::At(n);
                 r["deckCards"].push_back({{"category", card.Category()}, {"value", card.Value()}});
             }
             // The outer braces list the array's elements and the next level is the card object;
             // with one level fewer, the two pairs themselves would become the elements.
             r["playerCards"] = ordered_json::array({{{"category", 0}, {"value", 1}}});
             r["enemyCards"] = ordered_json::array({{{"category", 0}, {"value", 2}}});
             r["boardCards"] = ordered_json::array(
                 {{{"category", 0}, {"value", 3}}, {{"category", 0}, {"value", 4}}});
             r["playerScores"]["cardsScore"] = 0;
             r["enemyScores"]["cardsScore"] = 0;
         }},
        {"hands two cards apart", "hands of 1 and 3",
         [](ordered_json& r) {
             // The enemy gains a deck card and a board card fills the deck again: hands of 1 and
             // 3, one card on the board, 18 in the deck. turn stays on the larger hand, so the gap
             // of two is what gets refused.
             r["enemyCards"].push_back(r["deckCards"][0]);
             r["deckCards"].erase(0);
             r["deckCards"].push_back(r["boardCards"][0]);
             r["boardCards"].erase(0);
             r["turn"] = false;
         }},
        {"turn naming the smaller hand", "smaller hand", [](ordered_json& r) { r["turn"] = true; }},
        {"a finished save with lists", "finished save holds",
         [](ordered_json& r) { r["finished"] = true; }},
        {"a game that is not a number", "\"game\"", [](ordered_json& r) { r["game"] = "third"; }},
        {"a fractional clock", "\"secondsPlayed\"",
         [](ordered_json& r) { r["secondsPlayed"] = 12.5; }},
        {"a clock beyond int", "\"secondsPlayed\"",
         [](ordered_json& r) { r["secondsPlayed"] = 5000000000LL; }},
        {"a missing score", "\"sevenScore\"",
         [](ordered_json& r) { r["playerScores"].erase("sevenScore"); }},
        {"a missing deck", "\"deckCards\"", [](ordered_json& r) { r.erase("deckCards"); }},
        {"a missing turn", "\"turn\"", [](ordered_json& r) { r.erase("turn"); }},
        {"a turn that is not a boolean", "\"turn\"", [](ordered_json& r) { r["turn"] = 1; }},
        {"an unreadable last capturer", "\"lastCapturer\"",
         [](ordered_json& r) { r["lastCapturer"] = "nobody"; }},
    };
    const auto valid = ordered_json::parse(WriteSavedMatch(SmallMidRoundMatch()));
    // The undamaged save must be readable, or the refusals that follow would prove nothing about
    // the damage.
    ASSERT_TRUE(ReadSavedMatch(valid.dump()).match);
    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(corruption.name);
        // A new copy per case keeps one case's damage out of the next.
        ordered_json root = valid;
        corruption.apply(root);
        const auto read = ReadSavedMatch(root.dump());
        EXPECT_FALSE(read.match) << root.dump();
        EXPECT_NE(read.error.find(corruption.mentions), std::string::npos) << read.error;
    }
}

// A hand-edited save with counters no match can reach would overflow the sums and the game
// counter later, or never end: it is refused like any other save that cannot be resumed.
TEST(SavedMatch, RefusesCountersBeyondWhatPlayReaches) {
    // A game of 0 or 1001 is refused because the range is 1 to 1000, and the clock may not pass
    // 10000000. One side may have at most 20 sweeps, 10 coins and 4 sevens.
    const Corruption corruptions[] = {
        {"a negative game", "\"game\" is -3", [](ordered_json& r) { r["game"] = -3; }},
        {"game 0", "\"game\" is 0", [](ordered_json& r) { r["game"] = 0; }},
        {"game 1001", "\"game\" is 1001", [](ordered_json& r) { r["game"] = 1001; }},
        {"game at int's end", "\"game\"", [](ordered_json& r) { r["game"] = 2147483647; }},
        {"a negative clock", "\"secondsPlayed\" is -36",
         [](ordered_json& r) { r["secondsPlayed"] = -36; }},
        {"a clock beyond 10^7", "\"secondsPlayed\" is 10000001",
         [](ordered_json& r) { r["secondsPlayed"] = 10000001; }},
        {"a ten-digit total", "\"totalScore\" of \"playerScores\"",
         [](ordered_json& r) { r["playerScores"]["totalScore"] = 1234567890; }},
        {"totals that saturate", "\"totalScore\"",
         [](ordered_json& r) {
             // Totals that saturate on both sides stay equal, and IsMatchOver is false for equal
             // totals, so such a match could go on for ever.
             r["playerScores"]["totalScore"] = 2147483647;
             r["enemyScores"]["totalScore"] = 2147483647;
         }},
        {"a negative total", "\"totalScore\" of \"enemyScores\" is -1",
         [](ordered_json& r) { r["enemyScores"]["totalScore"] = -1; }},
        {"21 sweeps", "\"zumbraScore\"",
         [](ordered_json& r) { r["playerScores"]["zumbraScore"] = 21; }},
        {"11 coins", "\"coinScore\"", [](ordered_json& r) { r["enemyScores"]["coinScore"] = 11; }},
        {"5 sevens", "\"sevenScore\"",
         [](ordered_json& r) { r["playerScores"]["sevenScore"] = 5; }},
        {"two sevens of coins", "\"coinSevenScore\"",
         [](ordered_json& r) { r["playerScores"]["coinSevenScore"] = 2; }},
        {"the seven of coins on both sides", "both \"coinSevenScore\"",
         [](ordered_json& r) {
             // There is one seven of coins, so a count of 1 is valid for either side but not for
             // both.
             r["playerScores"]["coinSevenScore"] = 1;
             r["enemyScores"]["coinSevenScore"] = 1;
         }},
        {"coins on both sides beyond 10", "both \"coinScore\" make 11",
         [](ordered_json& r) {
             // 6 and 5 each fit the limit of 10 for one side; it is their sum of 11 that is
             // refused.
             r["playerScores"]["coinScore"] = 6;
             r["enemyScores"]["coinScore"] = 5;
         }},
        {"sevens on both sides beyond 4", "both \"sevenScore\" make 5",
         [](ordered_json& r) {
             // Likewise 3 and 2 are each within 4, but together they make 5.
             r["playerScores"]["sevenScore"] = 3;
             r["enemyScores"]["sevenScore"] = 2;
         }},
        {"negative cards balanced by more", "\"cardsScore\" of \"playerScores\" is -1",
         [](ordered_json& r) {
             // -1 + 18 is 17, the same as the original 9 + 8, so the total of 40 still holds and
             // the check on the single counter has to catch it.
             r["playerScores"]["cardsScore"] = -1;
             r["enemyScores"]["cardsScore"] = 18;
         }},
    };
    const auto valid = ordered_json::parse(WriteSavedMatch(SmallMidRoundMatch()));
    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(corruption.name);
        ordered_json root = valid;
        corruption.apply(root);
        const auto read = ReadSavedMatch(root.dump());
        EXPECT_FALSE(read.match) << root.dump();
        EXPECT_NE(read.error.find(corruption.mentions), std::string::npos) << read.error;
    }
    // The edges themselves are reachable and stay readable.
    ordered_json edges = valid;
    // These values sit one step inside the refused 1001, 10000001, 21, 11 and 5. The enemy has no
    // coins or sevens, so the sums over both sides stay at 10 and 4.
    edges["game"] = 1000;
    edges["secondsPlayed"] = 10000000;
    edges["playerScores"]["totalScore"] = 1000;
    edges["enemyScores"]["totalScore"] = 0;
    edges["playerScores"]["zumbraScore"] = 20;
    edges["playerScores"]["coinScore"] = 10;
    edges["playerScores"]["sevenScore"] = 4;
    edges["enemyScores"]["coinSevenScore"] = 1;
    const auto read = ReadSavedMatch(edges.dump());
    EXPECT_TRUE(read.match) << read.error;
}

// Covers empty and cut-off text, plain words, and valid JSON whose root is not an object. A
// refusal must also give a reason, so an empty error fails.
TEST(SavedMatch, RefusesTextThatIsNotASaveObject) {
    for (const char* text : {"", "{", "not json", "[]", "42", "null", "{\"turn\":true"}) {
        const auto read = ReadSavedMatch(text);
        EXPECT_FALSE(read.match) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
}

// With both hands empty neither is the smaller one, so the rule against naming the smaller hand
// must let both values of turn through.
TEST(SavedMatch, TurnNamesAnEmptyHandOnlyWhenBothAreEmpty) {
    MatchState match = SmallMidRoundMatch();
    // Both hands empty after a round's last move: either side may be named.
    match.table.playerCards.clear();
    match.table.enemyCards.clear();
    // The 1 + 2 cards cleared from the hands go to the player's captures, 9 to 12, which keeps the
    // total at 40.
    match.table.playerScores.cardsScore += 3;
    for (const bool turn : {true, false}) {
        match.turn = turn;
        const auto read = ReadSavedMatch(WriteSavedMatch(match));
        EXPECT_TRUE(read.match) << read.error;
    }
}

// Every save that real play writes must resume: a validator stricter than play would lose them.
TEST(SavedMatch, AcceptsTheSaveOfEveryWritePointOfRealPlay) {
    int saves = 0;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        for (const MatchState& save : SavesOfAMatch(seed)) {
            const std::string text = WriteSavedMatch(save);
            const auto read = ReadSavedMatch(text);
            // Stops at the first refused save and prints its seed, so that match can be played
            // again.
            ASSERT_TRUE(read.match) << "seed " << seed << ": " << read.error << "\n" << text;
            ++saves;
        }
    }
    // Keeps the loops from passing on few or no saves: the 30 matches together must give more than
    // 3000.
    EXPECT_GT(saves, 30 * 100);
}

// With the second argument true the first comes back unchanged; with false it is inverted, because
// the side that just moved is not the one to move next.
TEST(SavedTurn, NamesTheSideThatMovesNext) {
    // Before the first turn decision myTurn names the opener; after it, the side that just moved.
    EXPECT_TRUE(SavedTurn(true, true));
    EXPECT_FALSE(SavedTurn(false, true));
    EXPECT_FALSE(SavedTurn(true, false));
    EXPECT_TRUE(SavedTurn(false, false));
}

// The clock goes from 250 to 251, and comparing with a copy changed in that one member shows that
// the rest was left as written.
TEST(ReplaceSecondsPlayed, KeepsTheClockLastAndTheRestAsWritten) {
    const std::string text = WriteSavedMatch(SmallMidRoundMatch());
    const auto replaced = ReplaceSecondsPlayed(text, 251);
    ASSERT_TRUE(replaced);
    const auto root = ordered_json::parse(*replaced);
    EXPECT_EQ(Keys(root).back(), "secondsPlayed");
    EXPECT_EQ(root["secondsPlayed"], 251);
    auto expected = ordered_json::parse(text);
    // Assigning to a key that exists keeps its place among the members.
    expected["secondsPlayed"] = 251;
    EXPECT_EQ(root, expected);

    // A save without a clock gets one at the end.
    auto older = ordered_json::parse(text);
    older.erase("secondsPlayed");
    EXPECT_EQ(Keys(ordered_json::parse(*ReplaceSecondsPlayed(older.dump(), 3))).back(),
              "secondsPlayed");
    // Text that does not parse and JSON that is not an object both give an empty result.
    EXPECT_FALSE(ReplaceSecondsPlayed("oops", 3));
    EXPECT_FALSE(ReplaceSecondsPlayed("[1]", 3));
}

}  // namespace
}  // namespace zumbra::rules
