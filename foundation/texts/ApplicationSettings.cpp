/*
 * Turns a JSON asset into the three minimum input lengths, starting from the class defaults and
 * overwriting only the members that the asset names. Reading stops at the first bad member and the
 * half-filled object is dropped, so a caller gets complete settings or none. The range check
 * belongs to FromJson; the constructor stores what it is given.
 */
#include "foundation/texts/ApplicationSettings.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Marrowgate::Helpers {

namespace {

constexpr std::int64_t maxLength = 1000;

}  // namespace

ApplicationSettings::ApplicationSettings(int minEmailLength, int minPasswordLength,
                                         int minUsernameLength)
    : minEmailLength_(minEmailLength),
      minPasswordLength_(minPasswordLength),
      minUsernameLength_(minUsernameLength) {}

std::optional<ApplicationSettings> ApplicationSettings::FromJson(const nlohmann::json& asset,
                                                                 std::string* error) {
    auto fail = [error](std::string message) -> std::optional<ApplicationSettings> {
        if (error != nullptr) {
            *error = "application settings: " + std::move(message);
        }
        return std::nullopt;
    };
    if (!asset.is_object()) {
        return fail("the asset is not a JSON object");
    }
    ApplicationSettings settings;
    const std::array<std::pair<std::string_view, int*>, 3> members{{
        {"_minEmailLength", &settings.minEmailLength_},
        {"_minPasswordLength", &settings.minPasswordLength_},
        {"_minUsernameLength", &settings.minUsernameLength_},
    }};
    for (const auto& [name, field] : members) {
        auto value = asset.find(name);
        if (value == asset.end()) {
            continue;
        }
        if (!value->is_number_integer()) {
            return fail("\"" + std::string(name) + "\" is not a whole number");
        }
        // Read at 64 bits and checked before the cast to int: 4294967301 is refused here, where a
        // direct 32-bit read would have wrapped it to 5.
        const auto number = value->get<std::int64_t>();
        if (number < 0 || number > maxLength) {
            return fail("\"" + std::string(name) + "\" is outside 0.." + std::to_string(maxLength));
        }
        *field = static_cast<int>(number);
    }
    return settings;
}

}  // namespace Marrowgate::Helpers
