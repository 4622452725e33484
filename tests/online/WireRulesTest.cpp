/*
 * Fixes the exact texts that pass between the client, the game server and the sign-in service,
 * mostly as tables of input and expected result. On the way out, identifiers are checked, values
 * are form-encoded and a request is joined to the base address. On the way back, an answer first
 * passes the error rule and is then read into a typed record. The remaining tests cover
 * leaderboard rows, sign-in error sentences and masked addresses for the log. Nothing here opens a
 * connection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/AnswerRule.h"
#include "online/AuthErrorText.h"
#include "online/GameServerRequests.h"
#include "online/IdentifierRule.h"
#include "online/LeaderboardDatum.h"
#include "online/LogMasking.h"
#include "online/ServerResponses.h"
#include "online/UrlFormEncoding.h"

namespace {

using namespace Marrowgate::Controllers;
using Marrowgate::Domain::LeaderboardDatum;
using Marrowgate::Domain::LeaderboardLists;
using platform::cloud::TaskError;

TEST(UrlFormEncoding, KeepsTheSafeSetAndEncodesEveryOtherByte) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // A space becomes a plus, and a byte outside the kept set becomes a percent sign with two
    // uppercase hex digits. Encoding goes by byte, not by character, so é, two bytes in UTF-8,
    // gives %C3%A9. The last case passes its length because a plain literal would end at the zero
    // byte.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.!*()", "AZaz09-_.!*()"},
        {"Ana Lu", "Ana+Lu"},
        {"c12,c3", "c12%2Cc3"},
        {"a&b=c", "a%26b%3Dc"},
        {"é", "%C3%A9"},
        {"~'+/?#%", "%7E%27%2B%2F%3F%23%25"},
        {std::string("\x00\x7f\xff", 3), "%00%7F%FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UrlFormEncode(c.value), c.encoded);
    }
}

TEST(IdentifierRule, TakesOnlyOneToSixtyFourPlainCharacters) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The limit is tested on both sides: 64 characters pass and 65 fail. Slash, question mark,
    // hash and percent are refused because they have a meaning of their own in an address.
    const Case cases[] = {
        {"a", true},
        {"Uid_09-xyz", true},
        {std::string(64, 'x'), true},
        {"", false},
        {std::string(65, 'x'), false},
        {"a/b", false},
        {"a?b", false},
        {"a#b", false},
        {"a%2F", false},
        {"a b", false},
        {"..", false},
        {"é", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsValidIdentifier(c.id), c.valid);
    }
}

TEST(GameServerRequests, EachOperationBuildsItsAddressFromTheStoredValues) {
    // gameId and gameID are separate fields, as are playerId and liveUserId. Each gets its own
    // value, so a builder reading the wrong one shows up in the address: both cancels use mFIELD,
    // the moves mGAME, and the search uLIVE.
    RequestIdentity who;
    who.gameId = "mGAME";
    who.playerId = "uP";
    who.playerName = "Ana Lu&é";
    who.flagName = "es";
    who.liveUserId = "uLIVE";
    who.gameID = "mFIELD";
    const std::string base = "http://127.0.0.1:1/game/";
    namespace R = GameServerRequests;
    struct Case {
        const char* name;
        std::optional<ServerRequest> request;
        std::string address;
    };
    // Addresses are compared as whole strings, so the order of parameters and the ending count:
    // some paths end in "/?", others in "?" alone. SendDeckCards takes the deck first but writes
    // the player's list first.
    const Case cases[] = {
        {"SetDisplayName", R::SetDisplayName(who, "Ana Lu", ""),
         base + "user/displayName/uP/?displayName=Ana+Lu&country="},
        {"GetDisplayName", R::GetDisplayName("uOPP"), base + "user/displayName/uOPP/?"},
        {"SearchRandomGame", R::SearchRandomGame(who),
         base + "matchmake/simpleSearch/?playerId=uLIVE"},
        {"CancelRandomSearch", R::CancelRandomSearch(who),
         base + "matchmake/cancelSearch/mFIELD/?"},
        {"CreateMatch", R::CreateMatch(who),
         base + "matchmake/createMatch?playerId=uP&playerName=Ana+Lu%26%C3%A9&playerCountry=es"},
        {"GetMatches", R::GetMatches(), base + "matchmake/getMatches/?"},
        {"JoinMatch", R::JoinMatch(who, "mOPEN"),
         base + "matchmake/joinMatch?playerId=uP&matchId=mOPEN"},
        {"CancelMatch", R::CancelMatch(who), base + "matchmake/cancelMatch/mFIELD/?"},
        {"SendDeckCards", R::SendDeckCards(who, "1,2,3,4", "5,6,7", "8,9,10"),
         base + "match/setGameCards/mGAME/uP/"
                "?playerCardsList=5%2C6%2C7&playAreaCardsList=1%2C2%2C3%2C4"
                "&enemyCardsList=8%2C9%2C10"},
        {"MakeMove", R::MakeMove(who, "c12,c3"),
         base + "match/makeMove/mGAME/uP/?moveList=c12%2Cc3"},
        {"OfferRematch", R::OfferRematch(who), base + "match/rematchOffer/mGAME/uP/?"},
        {"AcceptRematch", R::AcceptRematch(who), base + "match/rematchAccept/mGAME/uP/?"},
        {"CheckRematchStatus", R::CheckRematchStatus(who), base + "match/rematchStatus/mGAME/?"},
        {"StartRematch", R::StartRematch(who), base + "match/rematchStart/mGAME/uP/?"},
        {"GetIsUniqueName", R::GetIsUniqueName("Zé Ñ"),
         base + "isNameUnique?displayName=Z%C3%A9+%C3%91"},
        {"EndMatch", R::EndMatch(who), base + "match/endMatch/mGAME/?"},
        {"SendMatchResults", R::SendMatchResults(who), base + "match/recordMatchResult/mGAME/uP/?"},
        {"GetLeaderBoardPlayers", R::GetLeaderBoardPlayers(), base + "match/getWinLeaderboard?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builders return an empty optional when they refuse, so this has to hold before the
        // request is dereferenced.
        ASSERT_TRUE(c.request.has_value());
        EXPECT_EQ(c.request->Address(base), c.address);
    }
}

TEST(GameServerRequests, IdentifiersOutsideTheRuleBuildNoRequest) {
    // Each variant below copies this identity and spoils one field, so a refusal can be put down
    // to that field. Its gameID stays empty, which the last check relies on.
    RequestIdentity good;
    good.gameId = "mGAME";
    good.playerId = "uP";
    good.liveUserId = "uLIVE";
    namespace R = GameServerRequests;
    RequestIdentity noPlayer = good;
    noPlayer.playerId = "";
    RequestIdentity badGame = good;
    badGame.gameId = "m/../x";
    RequestIdentity noLiveUser = good;
    noLiveUser.liveUserId = "";
    RequestIdentity badField = good;
    badField.gameID = "m?x";
    const std::optional<ServerRequest> refused[] = {
        R::SetDisplayName(noPlayer, "n", "f"),
        R::CreateMatch(noPlayer),
        R::JoinMatch(good, "m#1"),
        R::MakeMove(badGame, "c1"),
        R::SendDeckCards(noPlayer, "", "1", "2"),
        R::EndMatch(badGame),
        R::SearchRandomGame(noLiveUser),
        R::GetDisplayName("u/1"),
        R::CancelMatch(badField),
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(refused[i].has_value());
    }
    // A cancel before the search answered goes out with the empty identifier.
    EXPECT_EQ(R::CancelRandomSearch(good)->path, "matchmake/cancelSearch//");
}

TEST(AnswerRule, AnErrorPrefixInAnyCaseStandsForNotDoneAndTheRestIsReadAsItIs) {
    using Marrowgate::Domain::Responses::ReadResponse;
    using Marrowgate::Domain::Responses::RematchOfferResponse;
    struct Case {
        std::string body;
        std::string prefix;
        bool substituted;
        bool readable;
    };
    // The prefix is the first five characters in lower case, or the whole text if it is shorter:
    // {"isDone":true} gives {"isd. Only the prefix "error" replaces the answer. An empty object
    // can be read, but isDone must be a real boolean, so "true" in quotes and 1 are refused.
    const Case cases[] = {
        {"ERROR: busy", "error", true, true},
        {"Error", "error", true, true},
        {"err", "err", false, false},
        {"", "", false, false},
        {"[]", "[]", false, false},
        {"{}", "{}", false, true},
        {R"({"isDone":true})", R"({"isd)", false, true},
        {R"({"isDone":"true"})", R"({"isd)", false, false},
        {R"({"isDone":1})", R"({"isd)", false, false},
        {"\xff\xfe{}", "\xff\xfe{}", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const AnswerText answer = ApplyAnswerRule(c.body);
        EXPECT_EQ(answer.prefix, c.prefix);
        EXPECT_EQ(answer.substituted, c.substituted);
        const auto record = ReadResponse<RematchOfferResponse>(answer.text);
        EXPECT_EQ(record.has_value(), c.readable);
        // A replaced answer must still give a record, one that says not done, so callers can treat
        // a server error like any refusal.
        if (record && c.substituted) {
            EXPECT_FALSE(record->isDone);
        }
    }
}

TEST(AnswerRule, RecordsReadNestedAndListMembersAndRefuseWrongTypes) {
    using namespace Marrowgate::Domain::Responses;
    // The unknown member "extra" is ignored, while a known member of the wrong kind, such as a
    // list for matchRequest, makes the whole record unreadable.
    const auto search = ReadResponse<SearchRandomGameResponse>(
        R"({"isDone":true,"matchRequest":{"matchId":"m1","players":["a","b"]},"extra":3})");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->matchRequest.matchId, "m1");
    EXPECT_EQ(search->matchRequest.players, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(ReadResponse<SearchRandomGameResponse>(R"({"matchRequest":[]})"));
    const auto list = ReadResponse<GetMatchListResponse>(
        R"({"matchRequests":[{"matchId":"m","playerId":"p","playerName":"n","playerCountry":"c"}]})");
    ASSERT_TRUE(list);
    // The answer has no isDone, and a missing member keeps its default, here false.
    EXPECT_FALSE(list->isDone);
    ASSERT_EQ(list->matchRequests.size(), 1u);
    EXPECT_EQ(list->matchRequests[0].playerName, "n");
    // Wins travel as strings, so a list of numbers is refused.
    EXPECT_FALSE(ReadResponse<LeaderboardPlayersResponse>(R"({"isDone":true,"wins":[1,2]})"));
}

TEST(Leaderboard, RowsAreCutToTheShortestListAndCountsThatAreNotDecimalReadZero) {
    // Three names, two win counts and three flags leave two rows. The count "x" keeps its row,
    // because only the lengths matter here and the text is parsed later.
    const auto lists = LeaderboardLists::Aligned({"a", "b", "c"}, {"3", "x"}, {"es", "it", "de"});
    EXPECT_EQ(lists.playerIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists.wins.size(), 2u);
    EXPECT_EQ(lists.flags.size(), 2u);
    struct Case {
        const char* text;
        int wins;
    };
    // The whole text has to be a decimal number that fits an int: 2147483647 is the largest and
    // passes, while 99999999999 overflows and reads as zero. A leading space is enough to make a
    // count zero.
    const Case cases[] = {{"12", 12},
                          {"0", 0},
                          {"", 0},
                          {"x", 0},
                          {"1.5", 0},
                          {" 3", 0},
                          {"99999999999", 0},
                          {"2147483647", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeaderboardDatum::ParseWins(c.text), c.wins);
    }
}

TEST(AuthErrorText, ShowsTheServiceSentenceAfterTheLastColon) {
    using FirebaseControllers::UserErrorText;
    const TaskError badEmail{"FirebaseException", "The email address is badly formatted.", {}, {}};
    const TaskError noColonType{"", "plain", {}, {}};
    // Two groups around one error check that the search goes down through each level and doesn't
    // stop at the first inner error.
    TaskError nested = TaskError::Group(TaskError::Group(badEmail));
    const TaskError withColons{"Outer", "a: b:  last part ", {}, {}};
    struct Case {
        const char* name;
        std::optional<TaskError> error;
        std::string text;
    };
    // The text is cut after its last colon and trimmed, so "a: b:  last part " leaves "last part".
    // Without inner errors the error's own message is shown, and without an error a fixed
    // sentence.
    const Case cases[] = {
        {"no error", std::nullopt, "Authentication error occured."},
        {"no inner", TaskError{"Top", "its own message", {}, {}}, "its own message"},
        {"first inner", TaskError::Group(badEmail), "The email address is badly formatted."},
        {"nested groups", nested, "The email address is badly formatted."},
        {"last colon", TaskError::Group(withColons), "last part"},
        {"type only colon", TaskError::Group(noColonType), "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserErrorText(c.error), c.text);
    }
}

TEST(LogMasking, KeepsOnlyTheFirstLetterAndTheDomain) {
    EXPECT_EQ(MaskEmail("jane.doe@example.com"), "j***@example.com");
    // Three stars appear whatever the length, so a name of one letter gives nothing away about how
    // long it is. Without an at sign, or with nothing before it, the whole text is masked.
    EXPECT_EQ(MaskEmail("x@y"), "x***@y");
    EXPECT_EQ(MaskEmail("no-at-sign"), "***");
    EXPECT_EQ(MaskEmail("@example.com"), "***");
    EXPECT_EQ(MaskEmail(""), "***");
}

}  // namespace
