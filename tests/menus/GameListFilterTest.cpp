/*
 * Tests how a fetched list of games is split into open, waiting and finished rows. The helpers
 * build list elements in the service's form, and gamelist::Filter serves as the plain reading that
 * starts afresh on each call. The tests first pin Filter itself, then demand that the faster ways,
 * which read a document partly, reuse old rows or keep rows between lists, give exactly the same
 * result. The last test follows the list through the client component and counts the log lines it
 * leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/LogSink.h"
#include "menus/olderonline/FilteredGameList.h"
#include "menus/olderonline/GameDocumentReader.h"
#include "menus/olderonline/GameListFilter.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"

namespace {

using platform::Json;

// A list element as the service hands it: the document as a JSON text under "Value".
Json Element(const Json& document) {
    // The document is turned into text first and then stored as a string, so it is encoded twice
    // once the list itself is written out. Reading a game means parsing that inner text again.
    return Json::object({{"Value", platform::ToJsonText(document)}});
}

// The turn is passed as Json so that a test can use a player's name, the text "null" or a value
// that is no text at all. The result has no "won" member; tests of finished games add it
// themselves.
Json Game(const Json& turn, std::string opponent, int mine, int theirs) {
    Json document = Json::object();
    document["turn"] = turn;
    document["opponent"] = std::move(opponent);
    document["scores"] = Json::object(
        {{"playerScores", {{"totalScore", mine}}}, {"enemyScores", {{"totalScore", theirs}}}});
    return document;
}

std::vector<std::string> Opponents(const Json& rows) {
    std::vector<std::string> names;
    for (const Json& row : rows) {
        // A row holds the opponent as a string that is itself JSON text, so the opponent o1 is
        // stored with its quotes as part of the value. Decoding with 2 gets back to the bare name.
        // A value that cannot be decoded becomes "<?>", which shows up in the comparison instead
        // of ending the test.
        names.push_back(gamelist::DecodedText(row["opponentPlayFabId"], 2).value_or("<?>"));
    }
    return names;
}

// For the player "me", a turn of "me" makes a game open, "null" makes it finished and any other
// name makes it waiting. Open and waiting games are mixed in the list, so the expected order o1,
// o2 and w1, w2 shows that filtering does not reorder.
TEST(GameListFilter, SplitsByTurnKeepingTheListOrder) {
    engine::LogSink log;
    Json finished = Game("null", "f1", 12, 9);
    finished["won"] = true;
    Json games = Json::array({Element(Game("me", "o1", 1, 2)), Element(Game("you", "w1", 3, 4)),
                              Element(finished), Element(Game("me", "o2", 5, 6)),
                              Element(Json::object({{"opponent", "x"}})),
                              Element(Game("\"someone\"", "w2", 0, 0))});
    const std::optional<std::string> me("me");
    const Json open = gamelist::Filter(games, gamelist::Kind::Open, me, &log);
    const Json waiting = gamelist::Filter(games, gamelist::Kind::Waiting, me, &log);
    const Json done = gamelist::Filter(games, gamelist::Kind::Finished, me, &log);
    EXPECT_EQ(Opponents(open), (std::vector<std::string>{"o1", "o2"}));
    EXPECT_EQ(Opponents(waiting), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(Opponents(done), (std::vector<std::string>{"f1"}));
    // The element without a turn fits none of the three kinds. It is left out of all of them and
    // leaves a line in the log.
    EXPECT_TRUE(log.Contains("no \"turn\""));

    // Comparing the written text pins the order of the members as well as their values. An open
    // row carries the whole document under "game".
    EXPECT_EQ(
        platform::ToJsonText(open[0]),
        R"({"opponentPlayFabId":"\"o1\"","playerTotalScore":1,"opponentTotalScore":2,"game":)" +
            platform::ToJsonText(Game("me", "o1", 1, 2)) + "}");
    // A finished row differs in two ways: it has "won" beside the totals, and its "game" holds the
    // scores alone instead of the whole document.
    EXPECT_EQ(
        platform::ToJsonText(done[0]),
        R"({"opponentPlayFabId":"\"f1\"","playerTotalScore":12,"opponentTotalScore":9,"won":true,"game":{"scores":)" +
            platform::ToJsonText(finished["scores"]) + "}}");
}

TEST(GameListFilter, EscapedCharactersOfANameSurvive) {
    // Quotes and backslashes are what a careless second encoding would damage, and the accented
    // letters check that text beyond ASCII passes through.
    const std::string name = "Jo \"the\" \\ Zúñiga";
    Json games = Json::array({Element(Game("me", name, 0, 0))});
    const Json open = gamelist::Filter(games, gamelist::Kind::Open, std::string("me"), nullptr);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(gamelist::DecodedText(open[0]["opponentPlayFabId"], 2), name);
    EXPECT_EQ(open[0]["game"]["opponent"], name);
}

TEST(GameListFilter, SkipsElementsWithoutADocumentAndReadsNothingUnfetched) {
    engine::LogSink log;
    // Five elements that hold no document, each in its own way: text that is not JSON, a number as
    // value, no value, an element that is no object, and valid JSON that is an array. Each is
    // skipped with one log line, and the good element after them is still found.
    const Json games = Json::array(
        {Json::object({{"Value", "not json"}}), Json::object({{"Value", 7}}), Json::object(),
         Json("x"), Json::object({{"Value", "[1,2]"}}), Element(Game("me", "ok", 0, 0))});
    EXPECT_EQ(Opponents(gamelist::Filter(games, gamelist::Kind::Open, std::string("me"), &log)),
              (std::vector<std::string>{"ok"}));
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(
        gamelist::Filter(std::nullopt, gamelist::Kind::Waiting, std::string("me"), &log).empty());
    // Without a known player every game but the finished ones waits.
    EXPECT_EQ(gamelist::Filter(games, gamelist::Kind::Waiting, std::nullopt, nullptr).size(), 1u);
}

// A finished game's document is read only as far as its row needs, yet every row, the open row a
// player named like the finished turn sees included, is the row of the whole document.
TEST(GameListFilter, RowsAreThoseOfTheWholeDocument) {
    constexpr std::string_view cards =
        R"({"playerCards":[{"value":1,"category":0}],"deckCards":[]})";
    constexpr std::string_view scores =
        R"({"playerScores":{"totalScore":12,"cardsScore":1},"enemyScores":{"totalScore":9}})";
    // Puts cards and scores between a head and a tail, so a text can place "turn", "opponent" or
    // "won" before or after the bulky middle part. A reader that stops early has to cope with
    // both.
    const auto text = [&](std::string_view head, std::string_view tail) {
        return std::string(head) + R"("cards":)" + std::string(cards) + R"(,"scores":)" +
               std::string(scores) + std::string(tail);
    };
    // The hard cases for a partial reading are a turn that comes last, a turn that appears twice
    // with the same or another value, a turn or opponent that is an object, and JSON null beside
    // the text "null". The last text has no scores at all.
    const std::string texts[] = {
        text(R"({"opponent":"f","turn":"null",)", R"(,"won":true,"move":"null"})"),
        text(R"({"opponent":"f","turn":null,"dealer":"me",)", "}"),
        text(R"({"turn":"null","opponent":{"id":[1,2]},)", R"(,"turn":"me","won":false})"),
        text(R"({"opponent":"f",)", R"(,"turn":"null"})"),
        text(R"({"turn":"null","opponent":"fú",)", R"(,"turn":"null","won":true})"),
        text(R"({"turn":"you","opponent":"w",)", R"(,"won":1})"),
        text(R"({"turn":"null","opponent":{"id":7,"n":-1.5},"dealer":{"x":1},)", R"(,"won":true})"),
        text(R"({"turn":{"id":7},"opponent":"w",)", "}"),
        R"({"turn":7,"opponent":1,"won":2})",
    };
    // A player called "null" has the same name as the finished turn, so a finished game can also
    // count as open for that player.
    const std::optional<std::string> players[] = {"me", "null", std::nullopt};
    for (const std::string& game : texts) {
        // The expected rows come from the full parse, so where a member is given twice, whatever
        // value the parser keeps is the one the short reading must reach too. The result is
        // dereferenced unchecked, so each text must be valid JSON.
        const Json document = *platform::ParseJson(game);
        const Json games = Json::array({Json::object({{"Value", game}})});
        for (const auto& player : players) {
            SCOPED_TRACE(game + " for " + player.value_or("nobody"));
            // New for each player, so no row can be left over from an earlier round. Keeping rows
            // between lists has its own test below.
            FilteredGameList filtered;
            filtered.Update(games, player, nullptr);
            for (const auto kind :
                 {gamelist::Kind::Open, gamelist::Kind::Waiting, gamelist::Kind::Finished}) {
                Json expected = Json::array();
                if (gamelist::Belongs(kind, TurnText(document["turn"]), player)) {
                    expected.push_back(gamelist::RowOf(document, kind));
                }
                EXPECT_EQ(gamelist::Filter(games, kind, player, nullptr), expected);
                EXPECT_EQ(filtered.Rows(kind), expected);
            }
        }
    }
}

// A row let go of lends a new row its members, whatever its kind and members, and never shows.
TEST(GameListFilter, ARowLentNeverShows) {
    Json finished = Game("null", "f", 12, 9);
    finished["won"] = true;
    // Longer names, additional members and an array make this row differ from the others in size
    // and shape, so leftovers of it would show in a shorter row, and the other way round.
    Json longer = Game("me", "an opponent named at length, beyond a small text", 1, 2);
    longer["scores"]["playerScores"]["cardsScore"] = 3;
    longer["scores"]["extra"] = Json::array({1, "two"});
    const Json documents[] = {Game("you", "o", 1, 2), finished, longer};
    constexpr gamelist::Kind kinds[] = {gamelist::Kind::Open, gamelist::Kind::Waiting,
                                        gamelist::Kind::Finished};
    // Starts with two values that are no proper rows, a null and an object with one member of the
    // wrong type. With the nine rows added below, three documents in three kinds, there are 11
    // values to lend.
    std::vector<Json> lent = {nullptr, Json::object({{"opponentPlayFabId", 1}})};
    for (const Json& document : documents) {
        for (const auto kind : kinds) {
            lent.push_back(gamelist::RowOf(document, kind));
        }
    }
    for (const Json& document : documents) {
        for (const auto kind : kinds) {
            // The kind is applied without asking whether the game belongs to it, so a document
            // also gives rows it would never have in a list. That makes 9 rows over 11 lent
            // values, 99 combinations.
            const Json expected = gamelist::RowOf(document, kind);
            for (const Json& over : lent) {
                SCOPED_TRACE(platform::ToJsonText(document) + " over " +
                             platform::ToJsonText(over));
                const Json row = gamelist::RowOf(document, kind, over);
                EXPECT_EQ(row, expected);
                // Checked as text too, because members taken over from another row must also end
                // up in the order of a new one.
                EXPECT_EQ(platform::ToJsonText(row), platform::ToJsonText(expected));
            }
        }
    }
}

// The identifiers' JSON form skips the serializer only where it would write them unchanged.
TEST(GameListFilter, JsonFormsAreTheSerializersText) {
    // Plain letters need no escaping. Quotes, backslashes, the tab, the character 0x7f and
    // accented letters test where writing a text unchanged stops being right, and the last three
    // values are not texts at all.
    const Json values[] = {"OPPONENT01234567",
                           "",
                           "a b~",
                           "qu\"ote",
                           "back\\slash",
                           "tab\t",
                           "del\x7f",
                           "Z\u00fa\u00f1iga",
                           nullptr,
                           12,
                           Json::object({{"a", 1}})};
    for (const Json& value : values) {
        SCOPED_TRACE(platform::ToJsonText(value));
        EXPECT_EQ(JsonFormOf(value), platform::ToJsonText(value));
        std::string turn = platform::ToJsonText(value);
        // TurnText is the JSON text without its quotes, so JSON null and the text "null" both give
        // null and mean a finished game. Backslashes stay: qu"ote is written as "qu\"ote" and
        // becomes qu\ote.
        std::erase(turn, '"');
        EXPECT_EQ(TurnText(value), turn);
    }
}

// Rows kept from the last list must be what a first reading of each list gives: a game changed
// at its place, games that moved, the old text again, a text listed twice, a bad element, the
// turn passing by a change of player, no list, a player named like the finished turn, and new
// documents read over gone ones of another kind.
TEST(FilteredGameList, KeepsOnlyRowsAFirstReadingWouldGive) {
    // The same game appears in several states, so consecutive lists share some element texts and
    // differ in others. Reuse of a row is right only while the text and the player behind it are
    // the same.
    const Json a = Element(Game("me", "a", 0, 0));
    const Json aAfterAMove = Element(Game("you", "a", 0, 1));
    const Json b = Element(Game("you", "b", 1, 2));
    Json finished = Game("null", "f", 12, 9);
    finished["won"] = true;
    const Json f = Element(finished);
    const Json bad = Json::object({{"Value", "not json"}});
    const Json c = Element(Game("me", "c", 1, 1));
    const Json g = Element(Game("null", "g", 3, 4));
    Json longerScores = Game("null", "g", 3, 5);
    longerScores["scores"]["playerScores"]["cardsScore"] = 2;
    longerScores["scores"]["extra"] = Json::array({1, "two"});
    const Json gWithLongerScores = Element(longerScores);
    struct Step {
        const char* what;
        std::optional<Json> games;
        std::optional<std::string> player;
    };
    // The order matters, since each step starts from the rows the one before left behind. In
    // "every game changed", the open game c stands where the finished f was and the finished g
    // where b was. The next step adds members to g's scores, and the last must show none of them.
    const Step steps[] = {
        {"first list", Json::array({a, b, f}), "me"},
        {"a move at the same place", Json::array({aAfterAMove, b, f}), "me"},
        {"moved places", Json::array({f, b, aAfterAMove}), "me"},
        {"the old text again", Json::array({b, a, f}), "me"},
        {"listed twice", Json::array({a, a, b}), "me"},
        {"a bad element first", Json::array({bad, a, b}), "me"},
        {"the other player", Json::array({bad, a, b}), "you"},
        {"no player", Json::array({bad, a, b}), std::nullopt},
        {"never fetched", std::nullopt, "me"},
        {"after none", Json::array({b, f}), "you"},
        {"a player named like the finished turn", Json::array({b, f}), "null"},
        {"back to a player", Json::array({f, b}), "you"},
        {"every game changed, where a game of another kind stood", Json::array({c, g}), "me"},
        {"a finished game's scores with more members", Json::array({c, gWithLongerScores}), "me"},
        {"and with fewer again", Json::array({c, g}), "me"},
    };
    // One object for all steps, as the rows it keeps are what is being tested. Filter keeps
    // nothing between calls and gives the reading to compare with.
    FilteredGameList filtered;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        filtered.Update(step.games, step.player, nullptr);
        for (const auto kind :
             {gamelist::Kind::Open, gamelist::Kind::Waiting, gamelist::Kind::Finished}) {
            EXPECT_EQ(filtered.Rows(kind),
                      gamelist::Filter(step.games, kind, step.player, nullptr));
        }
    }
}

// The client decodes a list once for its three filters; every change of the list or of the
// player shows in the next rows, and a bad element is logged once per list, not once per filter.
TEST(OlderClientFilters, FollowEveryChangeOfTheListAndThePlayer) {
    backends::headless::HeadlessRuntime runtime;
    auto& client = runtime->Scenes().CreateObject("Client").AddComponent<MenuPlayFab_Controller>();
    const Json bad = Json::object({{"Value", "not json"}});
    struct Step {
        const char* what;
        std::optional<Json> games;
        const char* player;
        std::vector<std::string> open, waiting, finished;
    };
    // Between them the steps change the list alone, the player alone, or neither. The game "a"
    // with the turn "you" is waiting for "me" and becomes open when the player changes to "you",
    // although the list stays as it was.
    const Step steps[] = {
        {"first list", Json::array({Element(Game("me", "a", 0, 0)), bad}), "me", {"a"}, {}, {}},
        {"same list again",
         Json::array({Element(Game("me", "a", 0, 0)), bad}),
         "me",
         {"a"},
         {},
         {}},
        {"the turn passed",
         Json::array({Element(Game("you", "a", 0, 0)), bad}),
         "me",
         {},
         {"a"},
         {}},
        {"another player",
         Json::array({Element(Game("you", "a", 0, 0)), bad}),
         "you",
         {"a"},
         {},
         {}},
        {"finished", Json::array({Element(Game("null", "a", 0, 0))}), "you", {}, {}, {"a"}},
        {"reset", std::nullopt, "you", {}, {}, {}},
        {"a list after the reset",
         Json::array({Element(Game("you", "a", 0, 0)), bad}),
         "you",
         {"a"},
         {},
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.games) {
            client.games = step.games;
        } else {
            // Goes through the client's own reset instead of assigning an empty value, so the step
            // also covers that it clears the rows of all three filters.
            client.resetGames();
        }
        client.playerPlayFabId = step.player;
        EXPECT_EQ(Opponents(client.GetOpenGames()), step.open);
        EXPECT_EQ(Opponents(client.GetWaitingGames()), step.waiting);
        EXPECT_EQ(Opponents(client.GetFinishedGames()), step.finished);
    }
    // Three lists held the bad element: one line each.
    const auto& lines = runtime.Log().Lines();
    // Five steps contain the bad element, but "same list again" and "another player" bring the
    // list of the step before and log nothing new. That leaves the first list, the passed turn and
    // the list after the reset. A line per filter would make 15.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& line) {
                                return line.text.find("skipped") != std::string::npos;
                            }),
              3);
}

}  // namespace
