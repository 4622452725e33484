#pragma once

#include <string>

namespace engine {
class Runtime;
}
namespace Marrowgate::Helpers {
class ApplicationSettings;
}

namespace Marrowgate::UI {

// The field check of the sign-in and sign-up popups, lengths in UTF-16 units: an e-mail shorter
// than the minimum is refused without a word; a password shorter than its minimum shows the
// error popup with the minimum-length text.
[[nodiscard]] bool VerifyFields(engine::Runtime& runtime,
                                const Helpers::ApplicationSettings& settings,
                                const std::string& email, const std::string& password);

// "PopupErrorMessage" with this text.
void ShowErrorMessage(engine::Runtime& runtime, std::string text);

// Upper case of the letters the six languages' captions use (ASCII and Latin-1 letters).
[[nodiscard]] std::string ToUpperCaption(const std::string& text);

}  // namespace Marrowgate::UI
