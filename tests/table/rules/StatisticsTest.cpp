/*
 * Checks how one played match is folded into the stored statistics and how the record travels
 * through JSON text. UpdateStatistics returns a new record beside a dialog flag, so tests of a
 * series feed each result into the next call. Reading forgives faults member by member, while
 * writing yields one fixed text that must read back to an equal record.
 */
#include "table/rules/Statistics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zumbra::rules {
namespace {

TEST(UpdateStatistics, FollowsTheFirstMatchAndTheMinMaxRule) {
    struct Step {
        bool win;
        int seconds;
        Statistics expected;
    } steps[] = {
        {true,
         95,
         {.wins = 1,
          .amountOfGames = 1,
          .secondsPlayed = 95,
          .minSecondsPlayed = 95,
          .maxSecondsPlayed = 95}},
        {false,
         80,
         {.wins = 1,
          .looses = 1,
          .amountOfGames = 2,
          .secondsPlayed = 175,
          .minSecondsPlayed = 80,
          .maxSecondsPlayed = 95}},
        {false,
         120,
         {.wins = 1,
          .looses = 2,
          .amountOfGames = 3,
          .secondsPlayed = 295,
          .minSecondsPlayed = 80,
          .maxSecondsPlayed = 120}},
        {true,
         100,
         {.wins = 2,
          .looses = 2,
          .amountOfGames = 4,
          .secondsPlayed = 395,
          .minSecondsPlayed = 80,
          .maxSecondsPlayed = 120}},
    };
    Statistics record;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        // The four matches form one chain of 95 + 80 + 120 + 100 = 395 seconds. The first sets
        // both bounds to 95, then 80 lowers the minimum, 120 raises the maximum, and 100 lies
        // between them and moves neither.
        record = UpdateStatistics(record, step.win, step.seconds).record;
        EXPECT_EQ(record, step.expected);
    }
}

TEST(UpdateStatistics, ChangesAtMostOneOfMinimumAndMaximum) {
    // A record whose maximum is below its minimum: a match outside both moves only the minimum.
    const Statistics odd{.amountOfGames = 2, .minSecondsPlayed = 50, .maxSecondsPlayed = 40};
    const Statistics updated = UpdateStatistics(odd, true, 30).record;
    EXPECT_EQ(updated.minSecondsPlayed, 30);
    EXPECT_EQ(updated.maxSecondsPlayed, 40);
}

TEST(UpdateStatistics, SetsShowDialogOnEveryTenthMatch) {
    Statistics record;
    for (int count = 1; count <= 30; ++count) {
        // The number of earlier matches reaches the call only through the record, so each result
        // must be carried over for the flag to come at 10, 20 and 30.
        const StatisticsUpdate update = UpdateStatistics(record, count % 2 == 0, 60);
        EXPECT_EQ(update.showDialog, count % 10 == 0) << count;
        record = update.record;
    }
}

TEST(ReadStatistics, ReadsMemberByMember) {
    struct Case {
        const char* text;
        Statistics expected;
    } cases[] = {
        {R"({"wins":3,"looses":1,"amountOfGames":4,"secondsPlayed":400,"minSecondsPlayed":50,)"
         R"("maxSecondsPlayed":150})",
         {3, 1, 4, 400, 50, 150}},
        {R"({"wins":3,"amountOfGames":4})", {.wins = 3, .amountOfGames = 4}},
        {R"({"wins":"x","looses":1.5,"amountOfGames":"4","secondsPlayed":null})",
         {.amountOfGames = 4}},
        {R"({"maxSecondsPlayed":99999999999,"minSecondsPlayed":7})", {.minSecondsPlayed = 7}},
        {"not json", {}},
        {"[1,2,3]", {}},
        {"", {}},
    };
    // A member that is missing, null, fractional or too large falls back to zero without spoiling
    // the others: 99999999999 is dropped while the 7 beside it is kept. A quoted "4" still reads
    // as 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadStatistics(c.text), c.expected);
    }
}

TEST(WriteStatistics, WritesTheSixMembersInOrder) {
    const Statistics record{2, 1, 3, 185, 50, 75};
    EXPECT_EQ(WriteStatistics(record),
              R"({"wins":2,"looses":1,"amountOfGames":3,"secondsPlayed":185,)"
              R"("minSecondsPlayed":50,"maxSecondsPlayed":75})");
    EXPECT_EQ(ReadStatistics(WriteStatistics(record)), record);
}

TEST(UpdateStatistics, SaturatesAHugeStoredSum) {
    const Statistics huge{.amountOfGames = 5,
                          .secondsPlayed = 2147483000,
                          .minSecondsPlayed = 1,
                          .maxSecondsPlayed = 9};
    // 2147483000 + 1000 would be 2147484000, which is 353 above the largest 32-bit int, so the sum
    // has to stop at that limit.
    EXPECT_EQ(UpdateStatistics(huge, true, 1000).record.secondsPlayed, 2147483647);
}

}  // namespace
}  // namespace zumbra::rules
