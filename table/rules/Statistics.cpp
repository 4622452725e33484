#include "table/rules/Statistics.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "table/rules/JsonValues.h"

namespace zumbra::rules {

namespace {

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

}  // namespace

Statistics ReadStatistics(std::string_view text) {
    Statistics statistics;
    const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return statistics;
    }
    const std::pair<const char*, int*> fields[] = {
        {"wins", &statistics.wins},
        {"looses", &statistics.looses},
        {"amountOfGames", &statistics.amountOfGames},
        {"secondsPlayed", &statistics.secondsPlayed},
        {"minSecondsPlayed", &statistics.minSecondsPlayed},
        {"maxSecondsPlayed", &statistics.maxSecondsPlayed}};
    for (const auto& [name, target] : fields) {
        const auto member = root.find(name);
        if (member != root.end()) {
            *target = detail::ReadWholeNumber(*member).value_or(0);
        }
    }
    return statistics;
}

std::string WriteStatistics(const Statistics& statistics) {
    nlohmann::ordered_json root;
    root["wins"] = statistics.wins;
    root["looses"] = statistics.looses;
    root["amountOfGames"] = statistics.amountOfGames;
    root["secondsPlayed"] = statistics.secondsPlayed;
    root["minSecondsPlayed"] = statistics.minSecondsPlayed;
    root["maxSecondsPlayed"] = statistics.maxSecondsPlayed;
    return root.dump();
}

StatisticsUpdate UpdateStatistics(const Statistics& stored, bool win, int secondsPlayed) {
    StatisticsUpdate update{stored, false};
    Statistics& record = update.record;
    record.amountOfGames = SaturatingAdd(record.amountOfGames, 1);
    if (win) {
        record.wins = SaturatingAdd(record.wins, 1);
    } else {
        record.looses = SaturatingAdd(record.looses, 1);
    }
    record.secondsPlayed = SaturatingAdd(record.secondsPlayed, secondsPlayed);
    if (record.minSecondsPlayed == 0 && record.maxSecondsPlayed == 0) {
        record.minSecondsPlayed = secondsPlayed;
        record.maxSecondsPlayed = secondsPlayed;
    } else if (secondsPlayed < record.minSecondsPlayed) {
        record.minSecondsPlayed = secondsPlayed;
    } else if (secondsPlayed > record.maxSecondsPlayed) {
        record.maxSecondsPlayed = secondsPlayed;
    }
    update.showDialog = record.amountOfGames % 10 == 0;
    return update;
}

}  // namespace zumbra::rules
