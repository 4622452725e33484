/*
 * Keeps a table's rows twice: as the list that was given, and as a map by member that lookups use.
 * The constructor builds the map once; a repeated member ends the building, but the object stays
 * usable with the rows keyed so far.
 */
#include "foundation/texts/LanguageDictionary.h"

#include <utility>

namespace Marrowgate::Helpers {

LanguageDictionary::LanguageDictionary(std::string name,
                                       std::vector<Domain::LocalizedStringDatum> rows)
    : name_(std::move(name)), localizedStringData_(std::move(rows)) {
    for (std::size_t i = 0; i < localizedStringData_.size(); ++i) {
        const Domain::LocalizedStringDatum& row = localizedStringData_[i];
        // emplace keeps the text already stored when the member repeats, and returns false.
        // Members 5, 7, 5, 8 leave 5 and 7 in the map, and the message names row 2.
        if (!localizedStringDictionary_.emplace(row.localizedTextType, row.localizedText).second) {
            problem_ = "language table \"" + name_ + "\": row " + std::to_string(i) +
                       " repeats member " +
                       std::to_string(Enums::LocalizedTextTypeNumber(row.localizedTextType)) +
                       " (" + std::string(Enums::LocalizedTextTypeName(row.localizedTextType)) +
                       "); it and the rows after it are ignored";
            return;
        }
    }
}

std::optional<std::string_view> LanguageDictionary::GetLocalizedText(
    Enums::LocalizedTextType type) const {
    auto found = localizedStringDictionary_.find(type);
    if (found == localizedStringDictionary_.end()) {
        return std::nullopt;
    }
    // The view points into the map's string, so it must not outlive this table.
    return found->second;
}

}  // namespace Marrowgate::Helpers
