/*
 * Converts card lists to comma-joined text and back, with names for moves and deck numbers for
 * deals. Both readers split through ForEachItem, which has no early exit, so the deal reader keeps
 * a failure in a flag and ignores the items after it.
 */
#include "table/rules/WireText.h"

#include <charconv>
#include <cstdint>

namespace zumbra::rules {

namespace {

// A text without a comma, even an empty one, gives one visit, and a trailing comma gives a last
// empty item.
template <typename Visit>
void ForEachItem(std::string_view text, Visit visit) {
    while (true) {
        const auto comma = text.find(',');
        visit(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string MoveText(std::span<const Card> cards) {
    std::string text;
    for (const Card card : cards) {
        if (!text.empty()) {
            text += ',';
        }
        text += card.Name();
    }
    return text;
}

CardList ReadMoveText(std::string_view text) {
    CardList cards;
    ForEachItem(text, [&](std::string_view name) {
        if (const auto card = Card::FromName(name)) {
            cards.push_back(*card);
        }
    });
    return cards;
}

std::string DealText(std::span<const Card> cards) {
    std::string text;
    for (const Card card : cards) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(card.DeckNumber());
    }
    return text;
}

std::optional<CardList> ReadDealText(std::string_view text) {
    CardList cards;
    // Without this return ForEachItem would visit one empty item, which the check below rejects.
    if (text.empty()) {
        return cards;
    }
    bool valid = true;
    std::uint64_t seen = 0;
    ForEachItem(text, [&](std::string_view item) {
        int number = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
        const auto card = Card::FromDeckNumber(number);
        const bool whole = !item.empty() && error == std::errc() &&
                           end == item.data() + item.size() &&
                           (item.size() == 1 || item.front() != '0');
        // The card test stands before the shift, so number is a deck number by then. "07" fails on
        // its leading zero, "5,5" on the bit that the first 5 set in seen.
        if (!valid || !whole || !card || ((seen >> number) & 1u) != 0) {
            valid = false;
            return;
        }
        seen |= std::uint64_t{1} << number;
        cards.push_back(*card);
    });
    if (!valid) {
        return std::nullopt;
    }
    return cards;
}

}  // namespace zumbra::rules
