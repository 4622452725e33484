/*
 * Accepts identifiers of 1 to 64 characters, each an ASCII letter, digit, underscore or hyphen.
 */
#include "online/IdentifierRule.h"

#include <algorithm>

namespace Marrowgate::Controllers {

namespace {

constexpr std::size_t kMaxLength = 64;

// Explicit ranges keep the test independent of the locale.
bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

}  // namespace

bool IsValidIdentifier(std::string_view identifier) {
    return !identifier.empty() && identifier.size() <= kMaxLength &&
           std::all_of(identifier.begin(), identifier.end(), IsPlain);
}

}  // namespace Marrowgate::Controllers
