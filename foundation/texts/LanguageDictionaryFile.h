#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/texts/LanguageDictionary.h"

namespace Marrowgate::Helpers {

// The language tables of a data file, or why there are none. The file format:
//   {"dictionaries": [{"name": "German",
//                      "localizedStringData": [{"_localizedTextType": 5,
//                                               "_localizedText": "Computer"}, ...]}, ...]}
// Member numbers are those of LocalizedTextType. A file that is not JSON of that shape (a
// table without a string name, a row whose member is not a whole number in 0..65 or whose text is
// not a string) yields no tables at all and an error naming the place, so a broken file is never
// half used. Tables keep the file's order; duplicate names and duplicate rows are left to the
// loader and the table (they are the table author's mistakes with rules of their own).
struct LanguageDictionaryLoad {
    std::vector<LanguageDictionary> dictionaries;
    std::string error;

    [[nodiscard]] bool Ok() const { return error.empty(); }
};

[[nodiscard]] LanguageDictionaryLoad LanguageDictionariesFromJson(const nlohmann::json& document);
[[nodiscard]] LanguageDictionaryLoad ParseLanguageDictionaries(std::string_view text);
// A missing or unreadable file is an error like any other.
[[nodiscard]] LanguageDictionaryLoad LoadLanguageDictionaries(const std::filesystem::path& file);

}  // namespace Marrowgate::Helpers
