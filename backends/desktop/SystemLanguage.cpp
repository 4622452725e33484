/*
 * Turns locale names and user input into English language names through one table.
 * LanguageOfEnvironment() picks a variable and leaves its value to LanguageOfLocale(), which falls
 * back to "Unknown", while ParseLanguage() also accepts the names themselves and returns no value
 * when nothing matches.
 */
#include "backends/desktop/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace backends::desktop {

namespace {

// Codes must be lower case, because NameOfCode() lowers only its input. The size must equal the
// number of entries: a spare slot would hold an empty code, which an empty input would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<std::string> NameOfCode(std::string_view code) {
    const std::string lower = Lower(code);
    for (const auto& [c, name] : kLanguages) {
        if (c == lower) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

std::string_view CodeOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8" gives "pt" and "zh-Hans" gives "zh". Without a separator, end is npos and
    // substr keeps the whole text.
    const std::size_t end = locale.find_first_of("_.@-");
    return locale.substr(0, end);
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // These locales name no language, so the table lookup would end in "Unknown".
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return "English";
    }
    return NameOfCode(CodeOfLocale(locale)).value_or("Unknown");
}

std::string LanguageOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if its language turns out
        // unknown; later ones are not tried.
        if (value != nullptr && *value != '\0') {
            return LanguageOfLocale(value);
        }
    }
    return "Unknown";
}

std::optional<std::string> ParseLanguage(std::string_view text) {
    const std::string lower = Lower(text);
    for (const auto& [code, name] : kLanguages) {
        // Names are tried before codes: "german" matches here, while "de_DE" falls through and is
        // found by its code "de".
        if (Lower(name) == lower) {
            return std::string(name);
        }
    }
    return NameOfCode(CodeOfLocale(text));
}

}  // namespace backends::desktop
