#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Marrowgate::Helpers {

// The minimum input lengths of the account forms, asset data. The asset format:
//   {"_minEmailLength": 5, "_minPasswordLength": 6, "_minUsernameLength": 3}
// An absent member keeps its default below.
class ApplicationSettings {
public:
    ApplicationSettings() = default;
    ApplicationSettings(int minEmailLength, int minPasswordLength, int minUsernameLength);

    // The settings of an asset, or none with *error set when a member is not a whole number in
    // 0..1000 or the value is not an object.
    [[nodiscard]] static std::optional<ApplicationSettings> FromJson(const nlohmann::json& asset,
                                                                     std::string* error = nullptr);

    [[nodiscard]] int MinEmailLength() const { return minEmailLength_; }
    [[nodiscard]] int MinPasswordLength() const { return minPasswordLength_; }
    // Not checked by any form: a display name only has to be non-empty after trimming.
    [[nodiscard]] int MinUsernameLength() const { return minUsernameLength_; }

private:
    int minEmailLength_ = 5;
    int minPasswordLength_ = 6;
    int minUsernameLength_ = 3;
};

}  // namespace Marrowgate::Helpers
