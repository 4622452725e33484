/*
 * Turns a statistics record into the texts a screen shows. ReadStatisticsTexts fetches the record
 * from the preferences and passes it to TextsOf, which formats counts, win share and durations;
 * without a stored record the fixed defaults are used.
 */
#include "menus/statistics/StatisticsTexts.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/PreferencesStore.h"

namespace Marrowgate::UI {

namespace {

constexpr int secondsPerDay = 86400;
constexpr int secondsPerHour = 3600;
constexpr int secondsPerMinute = 60;

std::string ShortestText(float value) {
    std::array<char, 32> buffer{};
    // Without a format argument, to_chars writes the shortest digits that read back as the same
    // float, independent of the locale. It adds no terminator, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string GetTimeBySecons(int seconds) {
    if (seconds <= 0) {
        return {};
    }
    // Each unit takes its whole part and leaves the remainder to the next: 90065 gives 1 day and
    // 3665 left, then 1 hour and 65 left, then 1 minute and 5 seconds, so "1d 1h 1m 5s ".
    const int days = seconds / secondsPerDay;
    int rest = seconds % secondsPerDay;
    const int hours = rest / secondsPerHour;
    rest %= secondsPerHour;
    const int minutes = rest / secondsPerMinute;
    const int secs = rest % secondsPerMinute;

    std::string text;
    if (days > 0) {
        text += std::to_string(days) + "d ";
    }
    // Once a larger part has been written, the smaller ones follow even when they are 0.
    if (hours > 0 || !text.empty()) {
        text += std::to_string(hours) + "h ";
    }
    if (minutes > 0 || !text.empty()) {
        text += std::to_string(minutes) + "m ";
    }
    if (secs > 0 || !text.empty()) {
        text += std::to_string(secs) + "s ";
    }
    return text;
}

std::string WinPercentageText(int wins, int amountOfGames) {
    if (amountOfGames <= 0) {
        return "0%";
    }
    const float share = 100.0f / static_cast<float>(amountOfGames) * static_cast<float>(wins);
    // rint rounds halves to the even neighbour in the default rounding mode.
    const float rounded = std::rint(share * 100.0f) / 100.0f;
    // Negative zero compares equal to 0.0f, so it is replaced here and never printed as "-0".
    return ShortestText(rounded == 0.0f ? 0.0f : rounded) + "%";
}

StatisticsTexts TextsOf(const zumbra::rules::Statistics& record) {
    const int average = record.amountOfGames > 0 ? record.secondsPlayed / record.amountOfGames : 0;
    // The values are matched to the fields by position, so this order must follow the struct's:
    // the minimum comes before the maximum.
    return {std::to_string(record.amountOfGames),
            std::to_string(record.wins),
            std::to_string(record.looses),
            WinPercentageText(record.wins, record.amountOfGames),
            GetTimeBySecons(record.secondsPlayed),
            GetTimeBySecons(record.minSecondsPlayed),
            GetTimeBySecons(record.maxSecondsPlayed),
            GetTimeBySecons(average)};
}

StatisticsTexts DefaultStatisticsTexts() {
    // A stored record with zero seconds differs from this: its durations come out as empty texts,
    // not "0s".
    return {"0", "0", "0", "0%", "0s", "0s", "0s", "0s"};
}

StatisticsTexts ReadStatisticsTexts(const platform::PreferencesStore& preferences) {
    zumbra::rules::Statistics record;
    return ReadStatisticsTexts(preferences, record);
}

StatisticsTexts ReadStatisticsTexts(const platform::PreferencesStore& preferences,
                                    zumbra::rules::Statistics& record) {
    if (!preferences.HasKey("statistics")) {
        return DefaultStatisticsTexts();
    }
    record = zumbra::rules::ReadStatistics(preferences.GetString("statistics"));
    return TextsOf(record);
}

}  // namespace Marrowgate::UI
