/*
 * Checks the JSON helpers: text output in insertion order, parsing that gives an empty optional on
 * failure, and JsonRecordReader, which turns an object into a C++ record. ReadAnswer is the sample
 * reading function for most of the reader tests. It asks for members by name; a wrong type does
 * not throw but is noted in the reader, whose state decides afterwards whether the record is
 * usable.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Json, MemberRemovedAndAddedAgainMovesToTheEnd) {
    Json object = Json::object();
    object["turn"] = true;
    object["game"] = 1;
    object["secondsPlayed"] = 5;
    // Erasing gives up the old place, so the new "game" comes after "secondsPlayed".
    object.erase("game");
    object["game"] = 2;
    EXPECT_EQ(ToJsonText(object), R"({"turn":true,"secondsPlayed":5,"game":2})");
}

TEST(Json, ParseGivesNoneForTextThatIsNotJson) {
    for (const char* text : {"", "err", "{", "{\"a\":}", "nul"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseJson(text).has_value());
    }
    EXPECT_TRUE(ParseJson("[]").has_value());
}

struct Match {
    std::string matchId;
    std::vector<std::string> players;
};

struct Answer {
    bool isDone = false;
    Match match;
    std::vector<Match> list;
};

Answer ReadAnswer(JsonRecordReader& r) {
    // Serves both the single nested record and the elements of the list.
    auto readMatch = [](JsonRecordReader& m) {
        return Match{m.String("matchId"), m.Strings("players")};
    };
    return Answer{r.Bool("isDone"), r.Record("matchRequest", readMatch),
                  r.Records("matchRequests", readMatch)};
}

// Null counts as absent, and members nobody asks for, such as "other", do not matter.
TEST(JsonRecordReader, AbsentAndNullMembersReadEmpty) {
    for (const char* text : {R"({})", R"({"isDone":null,"matchRequest":null,"other":[1]})"}) {
        SCOPED_TRACE(text);
        const auto answer = ReadJsonRecord(text, ReadAnswer);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->isDone);
        EXPECT_EQ(answer->match.matchId, "");
        EXPECT_TRUE(answer->match.players.empty());
        EXPECT_TRUE(answer->list.empty());
    }
}

// "IsDone" holds the opposite value and would show up if names were matched without regard to
// case.
TEST(JsonRecordReader, ReadsMembersByExactName) {
    const auto answer = ReadJsonRecord(
        R"({"isDone":true,"IsDone":false,"matchRequest":{"matchId":"m1","players":["a","b"]},)"
        R"("matchRequests":[{"matchId":"m2"},{"matchId":"m3"}]})",
        ReadAnswer);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->isDone);
    EXPECT_EQ(answer->match.matchId, "m1");
    EXPECT_EQ(answer->match.players, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(answer->list.size(), 2u);
    EXPECT_EQ(answer->list[1].matchId, "m3");
}

TEST(JsonRecordReader, WrongTypeAnywhereMakesTheRecordUnreadable) {
    // Nothing is converted: "true" and 1 are not booleans. One bad element deep in a list makes
    // the entire record unreadable.
    const char* cases[] = {
        R"([])",
        R"("text")",
        R"({"isDone":"true"})",
        R"({"isDone":1})",
        R"({"matchRequest":[]})",
        R"({"matchRequest":{"players":"a"}})",
        R"({"matchRequest":{"players":["a",1]}})",
        R"({"matchRequests":[{"matchId":5}]})",
        R"({"matchRequests":[3]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadJsonRecord(text, ReadAnswer).has_value());
    }
}

TEST(JsonRecordReader, ProblemNamesTheMember) {
    const Json value = Json::parse(R"({"matchRequest":{"matchId":3}})");
    JsonRecordReader reader(value);
    ReadAnswer(reader);
    EXPECT_FALSE(reader.Readable());
    EXPECT_NE(reader.Problem().find("matchId"), std::string::npos);
}

TEST(JsonRecordReader, WholeNumbersOnlyForInt) {
    const Json value = Json::parse(R"({"a":3,"b":3.5,"c":18446744073709551615,"d":-4})");
    JsonRecordReader reader(value);
    EXPECT_EQ(reader.Int("a"), 3);
    EXPECT_EQ(reader.Int("d"), -4);
    EXPECT_TRUE(reader.Readable());
    // 2^64 - 1 does not fit an int: the read gives 0 and marks the reader, so the 0 alone does not
    // tell a failure from a real zero.
    EXPECT_EQ(reader.Int("c"), 0);
    EXPECT_FALSE(reader.Readable());
    // A fresh reader is needed, because the first is already marked and would hide whether 3.5 is
    // refused.
    JsonRecordReader second(value);
    EXPECT_EQ(second.Int("b"), 0);
    EXPECT_FALSE(second.Readable());
    JsonRecordReader third(value);
    EXPECT_DOUBLE_EQ(third.Number("b"), 3.5);
    EXPECT_DOUBLE_EQ(third.Number("a"), 3.0);
    EXPECT_TRUE(third.Readable());
}

}  // namespace
}  // namespace platform
