#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backends::desktop {

// The English name of the language of a POSIX locale value ("de_DE.UTF-8" -> "German",
// "pt_BR" -> "Portuguese", "C" and "POSIX" -> "English"); "Unknown" for a language outside the
// table or an empty value.
[[nodiscard]] std::string LanguageOfLocale(std::string_view locale);

// The language of the user's messages from the environment: LC_ALL, then LC_MESSAGES, then LANG
// (the first that is set and not empty), as POSIX orders them.
[[nodiscard]] std::string LanguageOfEnvironment();

// An override given by the user: an English name in any letter case ("german") or a locale
// value ("de", "de_DE"); none when it names no known language.
[[nodiscard]] std::optional<std::string> ParseLanguage(std::string_view text);

}  // namespace backends::desktop
