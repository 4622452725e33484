#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "menus/olderonline/GameListFilter.h"
#include "platform/Json.h"

namespace engine {
class LogSink;
}

// The three row lists of the older game list for one player, kept for the next call. The client
// is asked for all three at once and again on every refresh, while the list mostly comes back
// as it was: an unchanged list and player cost nothing, and a new list reads and copies only the
// documents whose text the last list did not hold (the rows of the others are moved over). A list
// is known by its elements' "Value" texts, the only part of it the rows are made of; they are kept
// one after another in one buffer.
class FilteredGameList {
public:
    FilteredGameList() = default;
    // The games view the texts kept, which a move keeps in place and a copy would not.
    FilteredGameList(const FilteredGameList&) = delete;
    FilteredGameList& operator=(const FilteredGameList&) = delete;
    FilteredGameList(FilteredGameList&&) = default;
    FilteredGameList& operator=(FilteredGameList&&) = default;
    ~FilteredGameList() = default;

    // Brings the rows up to `games` and `playerPlayFabId` where either changed since the last
    // call.
    void Update(const std::optional<platform::Json>& games,
                const std::optional<std::string>& playerPlayFabId, engine::LogSink* log);

    // The rows of the last Update; they change only with the next Update that finds a change.
    [[nodiscard]] const platform::Json& Rows(gamelist::Kind kind) const;

private:
    [[nodiscard]] bool Holds(const std::optional<platform::Json>& games) const;
    void Keep(const std::optional<platform::Json>& games, engine::LogSink* log);
    void Split(const std::optional<std::string>& playerPlayFabId);
    // A row of the games gone shaped like a row of `kind`, or null.
    [[nodiscard]] platform::Json SpareRow(gamelist::Kind kind);

    std::vector<char> store_;
    gamelist::ListTexts texts_;
    // None before the first Update.
    std::optional<std::optional<std::string>> player_;
    gamelist::DecodedGames games_;
    std::array<platform::Json, 3> rows_{platform::Json::array(), platform::Json::array(),
                                        platform::Json::array()};
    // The rows of the games a new list let go of, open and waiting ones first, then finished
    // ones: the new games' rows are filled over them.
    std::array<std::vector<platform::Json>, 2> spareRows_;
};
