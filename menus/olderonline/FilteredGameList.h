#pragma once

#include <array>
#include <optional>
#include <string>

#include "menus/olderonline/GameListFilter.h"
#include "platform/Json.h"

namespace engine {
class LogSink;
}

// The three row lists of the older game list for one player, kept for the next call. The client
// is asked for all three at once and again on every refresh, while the list mostly comes back
// as it was: an unchanged list and player cost nothing, and a new list reads and copies only the
// documents whose text the last list did not hold (the rows of the others are moved over).
class FilteredGameList {
public:
    FilteredGameList() = default;
    // The games view the texts of the list kept, which a move keeps in place and a copy would not.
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
    void Split(const std::optional<std::string>& playerPlayFabId);

    std::optional<std::optional<platform::Json>> list_;
    std::optional<std::optional<std::string>> player_;
    gamelist::DecodedGames games_;
    std::array<platform::Json, 3> rows_{platform::Json::array(), platform::Json::array(),
                                        platform::Json::array()};
};
