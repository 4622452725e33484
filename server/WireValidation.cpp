/*
 * Checks ids, deals and move lists as text before the server accepts them. Card syntax is left to
 * the rules' own readers; this code adds the limits on count and the ban on repeated cards, and
 * keeps no state between calls.
 */
#include "server/WireValidation.h"

#include <cstdint>
#include <optional>

#include "table/rules/Card.h"
#include "table/rules/WireText.h"

namespace zumbra::server {

namespace {

constexpr std::size_t kMostDealtAtOnce = 4;
constexpr std::size_t kMostMovedCards = 12;

bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Marks the cards of one deal text in `seen`; false on a text the rules refuse, too many cards
// or a card already marked.
bool MarkDeal(std::string_view deal, std::uint64_t& seen) {
    const std::optional<rules::CardList> cards = rules::ReadDealText(deal);
    if (!cards || cards->size() > kMostDealtAtOnce) {
        return false;
    }
    for (const rules::Card card : *cards) {
        // Deck numbers run from 0 to 39, so each card has its own bit in 64. Card 5 sets bit value
        // 32; meeting 5 again finds that bit set and refuses the deal.
        const std::uint64_t bit = std::uint64_t{1} << card.DeckNumber();
        if ((seen & bit) != 0) {
            return false;
        }
        seen |= bit;
    }
    return true;
}

}  // namespace

bool IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        if (!IsIdChar(c)) {
            return false;
        }
    }
    return true;
}

bool IsValidDealText(std::string_view deal) {
    std::uint64_t seen = 0;
    return MarkDeal(deal, seen);
}

bool IsValidDeal(std::string_view playerCards, std::string_view playAreaCards,
                 std::string_view enemyCards) {
    // One `seen` runs through all three texts, which is how a card dealt to two places is caught.
    std::uint64_t seen = 0;
    return MarkDeal(playerCards, seen) && MarkDeal(playAreaCards, seen) &&
           MarkDeal(enemyCards, seen);
}

bool IsValidMoveList(std::string_view moves) {
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = moves.find(',');
        // Without a comma, `substr` takes the whole rest. The thirteenth name raises the count
        // above 12 and is refused.
        if (!rules::Card::FromName(moves.substr(0, comma)) || ++count > kMostMovedCards) {
            return false;
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        // After a trailing comma an empty name is left, which the next turn still checks.
        moves.remove_prefix(comma + 1);
    }
}

}  // namespace zumbra::server
