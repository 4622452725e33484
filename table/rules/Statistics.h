#pragma once

#include <string>
#include <string_view>

namespace zumbra::rules {

// The statistics record (the preference "statistics"): six whole numbers, written in this order.
// ReadStatistics is the one reader for the tables, the statistics screens and the review texts:
// member by member, a missing or unreadable member reads 0 and the others are kept; a text that is
// not a JSON object reads all zeros. No record at all is the same as all zeros.
struct Statistics {
    int wins = 0;
    int looses = 0;
    int amountOfGames = 0;
    int secondsPlayed = 0;
    int minSecondsPlayed = 0;
    int maxSecondsPlayed = 0;

    friend bool operator==(const Statistics&, const Statistics&) = default;
};

Statistics ReadStatistics(std::string_view text);
std::string WriteStatistics(const Statistics& statistics);

struct StatisticsUpdate {
    Statistics record;
    bool showDialog = false;  // set the preference "showDialog" to 1 (every tenth counted match)
};

// Counts one finished match (not a finished save shown again): the count and "wins" or "looses"
// grow by one, "secondsPlayed" by the match's seconds; when the stored minimum and maximum are both
// 0 both become this match's seconds, else a shorter match becomes the minimum or else a longer
// one the maximum (one match changes at most one of them). Sums saturate instead of overflowing.
StatisticsUpdate UpdateStatistics(const Statistics& stored, bool win, int secondsPlayed);

}  // namespace zumbra::rules
