/*
 * Reads, writes and updates the player's statistics record as JSON text. ReadStatistics and
 * WriteStatistics both walk kFields, so a new member needs only a new entry there to be stored and
 * loaded. UpdateStatistics works on a copy and leaves the stored record as it was; writing the
 * result back is up to the caller.
 */
#include "table/rules/Statistics.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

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

// The record's members, in the order they are written.
constexpr std::pair<const char*, int Statistics::*> kFields[] = {
    {"wins", &Statistics::wins},
    {"looses", &Statistics::looses},
    {"amountOfGames", &Statistics::amountOfGames},
    {"secondsPlayed", &Statistics::secondsPlayed},
    {"minSecondsPlayed", &Statistics::minSecondsPlayed},
    {"maxSecondsPlayed", &Statistics::maxSecondsPlayed}};

}  // namespace

Statistics ReadStatistics(std::string_view text) {
    Statistics statistics;
    // The last argument turns exceptions off, so malformed text gives a discarded value, which is
    // tested next.
    const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return statistics;
    }
    for (const auto& [name, field] : kFields) {
        const auto member = root.find(name);
        if (member != root.end()) {
            statistics.*field = detail::ReadWholeNumber(*member).value_or(0);
        }
    }
    return statistics;
}

std::string WriteStatistics(const Statistics& statistics) {
    // The ordered type keeps insertion order, hence that of kFields; plain nlohmann::json would
    // sort the names.
    nlohmann::ordered_json root;
    for (const auto& [name, field] : kFields) {
        root[name] = statistics.*field;
    }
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
    // Both at 0 marks a record without any timed match. A first match of 300 seconds gives
    // 300/300, and a second of 250 gives 250/300; without this case the minimum would stay at 0.
    if (record.minSecondsPlayed == 0 && record.maxSecondsPlayed == 0) {
        record.minSecondsPlayed = secondsPlayed;
        record.maxSecondsPlayed = secondsPlayed;
    } else if (secondsPlayed < record.minSecondsPlayed) {
        record.minSecondsPlayed = secondsPlayed;
    } else if (secondsPlayed > record.maxSecondsPlayed) {
        record.maxSecondsPlayed = secondsPlayed;
    }
    // Tests the count after this match was added, so the tenth match triggers it. A saturated
    // count of 2147483647 leaves remainder 7 and no longer does.
    update.showDialog = record.amountOfGames % 10 == 0;
    return update;
}

}  // namespace zumbra::rules
