/*
 * Translates between device language names and the enum through one name table in index order, so
 * both directions share the same spelling.
 */
#include "foundation/texts/Language.h"

namespace Marrowgate::Helpers {

namespace {

constexpr std::array<std::string_view, languageCount> names{
    "German", "Portuguese", "French", "Italian", "Spanish", "English",
};

}  // namespace

Language LanguageFromDeviceName(std::string_view deviceLanguageName) {
    for (Language language : allLanguages) {
        // English needs no match of its own, since it is the result when nothing matches. The
        // comparison is case-sensitive, so "german" gives English.
        if (language != Language::English && LanguageName(language) == deviceLanguageName) {
            return language;
        }
    }
    return Language::English;
}

std::string_view LanguageName(Language language) {
    return names[static_cast<std::size_t>(LanguageIndex(language))];
}

}  // namespace Marrowgate::Helpers
