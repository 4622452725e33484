#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zumbra::server {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Decodes one form-encoded value: "+" is a blank, "%XX" one byte (either hex case). Fails on a
// truncated or non-hex escape and on a result that is not UTF-8.
std::optional<std::string> DecodeFormValue(std::string_view encoded);

// The decoded pairs of a query in their order. Keys are decoded like values; the first of
// repeated keys wins.
class FormQuery {
public:
    // Fails (nullopt) on any broken pair; an empty text is an empty query.
    static std::optional<FormQuery> Parse(std::string_view query);

    const std::string* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::string ValueOr(std::string_view key, std::string fallback = {}) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace zumbra::server
