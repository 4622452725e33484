/*
 * Reads win counts out of text and cuts three parallel lists to a common length, so that one index
 * addresses the same row in each.
 */
#include "online/LeaderboardDatum.h"

#include <algorithm>
#include <charconv>

namespace Marrowgate::Domain {

std::int32_t LeaderboardDatum::ParseWins(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, while "12x", " 12", "+12" and "3000000000"
    // give 0. A minus sign is accepted, so "-5" gives -5.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

LeaderboardLists LeaderboardLists::Aligned(std::vector<std::string> playerIds,
                                           std::vector<std::string> wins,
                                           std::vector<std::string> flags) {
    // Lists of 3, 2 and 3 entries all end with 2; the surplus is dropped from the end.
    const std::size_t rows = std::min({playerIds.size(), wins.size(), flags.size()});
    playerIds.resize(rows);
    wins.resize(rows);
    flags.resize(rows);
    return LeaderboardLists{std::move(playerIds), std::move(wins), std::move(flags)};
}

}  // namespace Marrowgate::Domain
