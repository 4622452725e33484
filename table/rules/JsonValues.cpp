/*
 * Turns a JSON value into an int or a bool, giving an empty optional instead of throwing when the
 * value does not fit.
 */
#include "table/rules/JsonValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace zumbra::rules::detail {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole trimmed text must be digits with an optional sign, so " +12 " gives 12 while "12a",
// "1.5", an empty text and an int overflow give nothing.
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign, so the plus has to go first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// Only `text` is lowered, so `word` must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

std::optional<int> ReadWholeNumber(const nlohmann::json& value) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values, and one
    // above the int64 range would be converted wrongly there.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_string()) {
        return ParseWholeNumber(value.get_ref<const std::string&>());
    }
    // Floating-point numbers end here too, so 3.0 is refused although it is whole.
    return std::nullopt;
}

std::optional<bool> ReadBoolean(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        const std::string_view text = Trimmed(value.get_ref<const std::string&>());
        if (EqualsIgnoringCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoringCase(text, "false")) {
            return false;
        }
    }
    return std::nullopt;
}

}  // namespace zumbra::rules::detail
