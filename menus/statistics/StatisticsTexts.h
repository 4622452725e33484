#pragma once

#include <string>

#include "table/rules/Statistics.h"

namespace platform {
class PreferencesStore;
}

namespace Marrowgate::UI {

// The eight value texts of the statistics screens, both generations.
struct StatisticsTexts {
    std::string amountOfGames;
    std::string wins;
    std::string loses;
    std::string winLosePercentage;
    std::string timePlayed;
    std::string minTimePlayed;
    std::string maxTimePlayed;
    std::string averageTimePlayed;
    friend bool operator==(const StatisticsTexts&, const StatisticsTexts&) = default;
};

// Days, hours, minutes and seconds from the first part that is not 0, each part followed by one
// blank ("1h 0m 0s "); 0 (and a negative count, which no record should hold) gives "".
[[nodiscard]] std::string GetTimeBySecons(int seconds);

// 100 / count × wins × 100 in single precision, rounded half to even, / 100, in its shortest
// decimal form, then "%": "66.67%". No matches give "0%".
[[nodiscard]] std::string WinPercentageText(int wins, int amountOfGames);

// The texts of a record; the average is secondsPlayed div amountOfGames, 0 without matches.
[[nodiscard]] StatisticsTexts TextsOf(const zumbra::rules::Statistics& record);

// The texts without a record: "0", "0", "0", "0%" and "0s" for the four durations.
[[nodiscard]] StatisticsTexts DefaultStatisticsTexts();

// The texts of the preference "statistics" (read member by member), or the defaults without one.
[[nodiscard]] StatisticsTexts ReadStatisticsTexts(const platform::PreferencesStore& preferences);

// The same, keeping the record read in `record` (left as it is without one): both statistics
// screens keep the record beside its texts.
[[nodiscard]] StatisticsTexts ReadStatisticsTexts(const platform::PreferencesStore& preferences,
                                                  zumbra::rules::Statistics& record);

// Copies the eight texts into a screen's fields of the same names.
template <class Screen>
void KeepStatisticsTexts(Screen& screen, const StatisticsTexts& texts) {
    screen.amountOfGames = texts.amountOfGames;
    screen.wins = texts.wins;
    screen.loses = texts.loses;
    screen.winLosePercentage = texts.winLosePercentage;
    screen.timePlayed = texts.timePlayed;
    screen.minTimePlayed = texts.minTimePlayed;
    screen.maxTimePlayed = texts.maxTimePlayed;
    screen.averageTimePlayed = texts.averageTimePlayed;
}

}  // namespace Marrowgate::UI
