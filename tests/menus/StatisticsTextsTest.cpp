/*
 * Pins the exact texts of the statistics screen, from single durations and win shares up to a
 * whole stored record. TextsOf turns a record into eight texts, and ReadStatisticsTexts does the
 * same for the record kept in a preferences store. Durations end in a space after their last part,
 * so the expected strings carry it too.
 */
#include "menus/statistics/StatisticsTexts.h"

#include <gtest/gtest.h>

#include "platform/MemoryPreferencesStore.h"

namespace {

using Marrowgate::UI::DefaultStatisticsTexts;
using Marrowgate::UI::GetTimeBySecons;
using Marrowgate::UI::ReadStatisticsTexts;
using Marrowgate::UI::StatisticsTexts;
using Marrowgate::UI::TextsOf;
using Marrowgate::UI::WinPercentageText;

// 185 seconds are 3 * 60 + 5 and give "3m 5s "; once a part is named, the smaller ones follow even
// at zero.
TEST(StatisticsTexts, DurationsNameEveryPartFromTheFirstNonZeroOne) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {-5, ""},
        {1, "1s "},
        {59, "59s "},
        {60, "1m 0s "},
        {185, "3m 5s "},
        {3600, "1h 0m 0s "},
        {86400, "1d 0h 0m 0s "},
        {86400 + 3600 + 60 + 1, "1d 1h 1m 1s "},
        {2 * 86400 + 59, "2d 0h 0m 59s "},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(GetTimeBySecons(seconds), text);
    }
}

// Trailing zeros are dropped, so 1 of 8 gives "12.5%", while 7 of 9 is rounded up to "77.78%".
TEST(StatisticsTexts, WinShareRoundsToTwoDecimalsAndNeverDividesByZero) {
    struct Case {
        int wins;
        int games;
        const char* text;
    };
    const Case cases[] = {
        {2, 3, "66.67%"}, {1, 1, "100%"},  {0, 1, "0%"},  {0, 0, "0%"},     {5, 0, "0%"},
        {1, 3, "33.33%"}, {1, 8, "12.5%"}, {1, 2, "50%"}, {7, 9, "77.78%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.games));
        EXPECT_EQ(WinPercentageText(c.wins, c.games), c.text);
    }
}

TEST(StatisticsTexts, RecordsGiveTheEightValues) {
    struct Case {
        const char* name;
        zumbra::rules::Statistics record;
        StatisticsTexts texts;
    };
    // The last text is the average: 185 / 3 is cut to 61 seconds, hence "1m 1s ", and without
    // matches it is empty.
    const Case cases[] = {
        {"all zeros", {}, {"0", "0", "0", "0%", "", "", "", ""}},
        {"one match of a day",
         {1, 0, 1, 86400, 86400, 86400},
         {"1", "1", "0", "100%", "1d 0h 0m 0s ", "1d 0h 0m 0s ", "1d 0h 0m 0s ", "1d 0h 0m 0s "}},
        {"three matches",
         {2, 1, 3, 185, 50, 75},
         {"3", "2", "1", "66.67%", "3m 5s ", "50s ", "1m 15s ", "1m 1s "}},
        {"many matches",
         {40, 60, 100, 36000, 120, 900},
         {"100", "40", "60", "40%", "10h 0m 0s ", "2m 0s ", "15m 0s ", "6m 0s "}},
        {"time without a count",
         {0, 0, 0, 500, 0, 0},
         {"0", "0", "0", "0%", "8m 20s ", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextsOf(c.record), c.texts);
    }
}

TEST(StatisticsTexts, ReadsTheStoredRecordMemberByMember) {
    platform::MemoryPreferencesStore preferences;
    // Must run before anything is stored: only a missing record gives the defaults with their "0s"
    // durations.
    EXPECT_EQ(ReadStatisticsTexts(preferences), DefaultStatisticsTexts());
    EXPECT_EQ(DefaultStatisticsTexts(),
              (StatisticsTexts{"0", "0", "0", "0%", "0s", "0s", "0s", "0s"}));

    preferences.SetString("statistics",
                          R"({"wins":"two","looses":1,"amountOfGames":3,"secondsPlayed":185})");
    // The mistyped wins count as 0, yet the members beside them are still read.
    EXPECT_EQ(ReadStatisticsTexts(preferences),
              (StatisticsTexts{"3", "0", "1", "0%", "3m 5s ", "", "", "1m 1s "}));

    preferences.SetString("statistics", "not a record");
    // A text that cannot be read gives the texts of an all-zero record, with empty durations, not
    // the defaults.
    EXPECT_EQ(ReadStatisticsTexts(preferences),
              (StatisticsTexts{"0", "0", "0", "0%", "", "", "", ""}));
}

}  // namespace
