/*
 * Converts cards to and from their text names and sums their values. FromName checks the shape of
 * the text, then leaves the value range to FromCategoryValue, so a bad name ends as nullopt.
 */
#include "table/rules/Card.h"

#include <charconv>

namespace zumbra::rules {

namespace {

constexpr std::string_view kNamePrefix = "Card_";

std::optional<int> ParseSmallNumber(std::string_view text) {
    // Leading zeros or signs would give one card two names.
    if (text.empty() || text.size() > 2 || text.front() == '0') {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing characters are refused. A minus sign does parse, but the negative value then fails
    // the range check in FromCategoryValue.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<Card> Card::FromName(std::string_view name) {
    if (!name.starts_with(kNamePrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kNamePrefix.size());
    const auto separator = name.find('_');
    // The category must be exactly one digit; a missing separator fails here too.
    if (separator != 1 || name.front() < '0' || name.front() > '3') {
        return std::nullopt;
    }
    const auto value = ParseSmallNumber(name.substr(separator + 1));
    if (!value) {
        return std::nullopt;
    }
    // "Card_1_7" gives 1 * 10 + 7 - 1 = 16, while a value of 12 is refused.
    return FromCategoryValue(name.front() - '0', *value);
}

std::string Card::Name() const {
    std::string name(kNamePrefix);
    name += static_cast<char>('0' + Category());
    name += '_';
    name += std::to_string(Value());
    return name;
}

int ValueSum(std::span<const Card> cards) noexcept {
    int sum = 0;
    for (const Card card : cards) {
        sum += card.Value();
    }
    return sum;
}

}  // namespace zumbra::rules
