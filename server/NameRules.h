#pragma once

#include <locale.h>

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::server {

struct DisplayName {
    std::string text;  // trimmed, as shown
    std::string key;   // case-folded: two names are the same name when their keys are equal
};

// The display-name rule: trimmed, 1 to 20 characters, no control or bidirectional-formatting
// characters. Uniqueness is decided on the case-folded key.
class NameRules {
public:
    NameRules();
    ~NameRules();
    NameRules(const NameRules&) = delete;
    NameRules& operator=(const NameRules&) = delete;

    // nullopt for a name the rule refuses (the input must already be UTF-8).
    std::optional<DisplayName> Normalize(std::string_view raw) const;

    static constexpr std::size_t kMaxCharacters = 20;

private:
    locale_t locale_;
};

// A free text that is shown to other players (country flag names): at most maxBytes of UTF-8
// without control or bidirectional-formatting characters.
bool IsSafeShownText(std::string_view text, std::size_t maxBytes);

}  // namespace zumbra::server
