/*
 * Translates platform kinds to names and back through one table, so both directions agree.
 */
#include "platform/DeviceServices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// A new kind needs an entry and a larger array size; until then it is named "unknown" and cannot
// be parsed.
constexpr std::array<std::pair<PlatformKind, std::string_view>, 3> kKindNames{{
    {PlatformKind::Android, "android"},
    {PlatformKind::IPhone, "iphone"},
    {PlatformKind::Desktop, "desktop"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view PlatformKindName(PlatformKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "unknown";
}

std::optional<PlatformKind> ParsePlatformKind(std::string_view name) {
    for (const auto& [kind, kindName] : kKindNames) {
        if (EqualsIgnoringCase(name, kindName)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace platform
