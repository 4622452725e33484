#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texts/LocalizedTextType.h"

namespace Marrowgate::Domain {

// One row of a language table.
struct LocalizedStringDatum {
    Enums::LocalizedTextType localizedTextType{};
    std::string localizedText;
};

}  // namespace Marrowgate::Domain

namespace Marrowgate::Helpers {

// One language table. Its name is its key: the platform's name of a device language ("German")
// or "Default". The rows are keyed by member in row order; a table must not hold two rows for one
// member: keying stops at the second such row, so it and every row after it are missing, and
// Problem() says where.
class LanguageDictionary {
public:
    LanguageDictionary(std::string name, std::vector<Domain::LocalizedStringDatum> rows);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::vector<Domain::LocalizedStringDatum>& LocalizedStringData() const {
        return localizedStringData_;
    }
    // Empty unless keying stopped early.
    [[nodiscard]] const std::string& Problem() const { return problem_; }

    // The row text of that member, or none when the table has no such row.
    [[nodiscard]] std::optional<std::string_view> GetLocalizedText(
        Enums::LocalizedTextType type) const;

private:
    std::string name_;
    std::vector<Domain::LocalizedStringDatum> localizedStringData_;
    std::map<Enums::LocalizedTextType, std::string> localizedStringDictionary_;
    std::string problem_;
};

}  // namespace Marrowgate::Helpers
