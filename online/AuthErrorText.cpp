/*
 * Reduces a cloud task error to one line for the player.
 */
#include "online/AuthErrorText.h"

namespace Marrowgate::Controllers::FirebaseControllers {

namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A character that is not blank exists at this point, so this search cannot fail.
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string UserErrorText(const std::optional<platform::cloud::TaskError>& error) {
    if (!error) {
        return std::string(kAuthenticationErrorText);
    }
    const auto inner = error->FlattenedInner();
    if (inner.empty()) {
        return error->message;
    }
    const std::string text = inner.front().ToString();
    // Searching from the end drops every earlier prefix: "A: b: Wrong password" gives "Wrong
    // password". A colon at the very end leaves an empty text.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return text;
    }
    return Trimmed(std::string_view(text).substr(colon + 1));
}

}  // namespace Marrowgate::Controllers::FirebaseControllers
