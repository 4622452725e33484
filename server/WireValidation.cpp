#include "server/WireValidation.h"

#include <array>
#include <vector>

namespace zumbra::server {

namespace {

std::vector<std::string_view> SplitComma(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Marks the cards of one deal text in `seen`; false on a bad number or a repeat.
bool MarkDeal(std::string_view deal, std::array<bool, 40>& seen) {
    if (deal.empty()) {
        return true;
    }
    if (deal.size() > 4 * 3) {
        return false;
    }
    const auto parts = SplitComma(deal);
    if (parts.size() > 4) {
        return false;
    }
    for (std::string_view part : parts) {
        if (part.empty() || part.size() > 2 || (part.size() == 2 && part[0] == '0')) {
            return false;
        }
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value > 39 || seen[static_cast<std::size_t>(value)]) {
            return false;
        }
        seen[static_cast<std::size_t>(value)] = true;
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
    std::array<bool, 40> seen{};
    return MarkDeal(deal, seen);
}

bool IsValidDeal(std::string_view playerCards, std::string_view playAreaCards,
                 std::string_view enemyCards) {
    std::array<bool, 40> seen{};
    return MarkDeal(playerCards, seen) && MarkDeal(playAreaCards, seen) &&
           MarkDeal(enemyCards, seen);
}

bool IsValidMoveList(std::string_view moves) {
    if (moves.empty() || moves.size() > 12 * 33) {
        return false;
    }
    const auto parts = SplitComma(moves);
    if (parts.size() > 12) {
        return false;
    }
    for (std::string_view part : parts) {
        if (part.empty() || part.size() > 32) {
            return false;
        }
        for (char c : part) {
            if (!IsIdChar(c) && c != ' ' && c != '(' && c != ')') {
                return false;
            }
        }
    }
    return true;
}

}  // namespace zumbra::server
