/*
 * Checks the duration text: zero seconds give an empty string, minutes appear from 60 seconds on,
 * and hours are not split off, so 3725 reads as 62 minutes.
 */
#include "table/rules/MatchClock.h"

#include <gtest/gtest.h>

namespace zumbra::rules {
namespace {

TEST(GetTimeBySecons, WritesMinutesAndSecondsEachFollowedByABlank) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, ""},        {5, "5s "},        {59, "59s "},     {60, "1m 0s "},
                 {65, "1m 5s "}, {3600, "60m 0s "}, {3725, "62m 5s "}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetTimeBySecons(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace zumbra::rules
