#pragma once

#include <array>
#include <string_view>

namespace Marrowgate::Helpers {

// The six languages of the built-in texts, numbered by the language index that the
// per-language picture arrays use: German 0, Portuguese 1, French 2, Italian 3, Spanish 4 and
// English 5, which every other device language gets.
enum class Language : int {
    German = 0,
    Portuguese = 1,
    French = 2,
    Italian = 3,
    Spanish = 4,
    English = 5,
};

inline constexpr int languageCount = 6;

inline constexpr std::array<Language, languageCount> allLanguages{
    Language::German,  Language::Portuguese, Language::French,
    Language::Italian, Language::Spanish,    Language::English,
};

// The built-in language for the platform's name of a device language: exactly "German",
// "Portuguese", "French", "Italian" or "Spanish" give that language, any other name (English,
// Catalan, "Unknown", an empty name) gives English.
[[nodiscard]] Language LanguageFromDeviceName(std::string_view deviceLanguageName);

[[nodiscard]] constexpr int LanguageIndex(Language language) {
    return static_cast<int>(language);
}

// "German", ..., "English".
[[nodiscard]] std::string_view LanguageName(Language language);

}  // namespace Marrowgate::Helpers
