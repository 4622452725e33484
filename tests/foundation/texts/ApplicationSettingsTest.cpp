/*
 * Parses the minimum input lengths from JSON and checks that absent members keep their defaults
 * while unusable values reject the whole object with an error text.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/texts/ApplicationSettings.h"

namespace Marrowgate::Helpers {
namespace {

TEST(ApplicationSettings, ReadsTheAssetAndKeepsDefaultsForAbsentMembers) {
    std::optional<ApplicationSettings> settings = ApplicationSettings::FromJson(
        nlohmann::json::parse(R"({"_minEmailLength": 7, "_minPasswordLength": 8})"));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->MinEmailLength(), 7);
    EXPECT_EQ(settings->MinPasswordLength(), 8);
    // The member is absent from the JSON, so it is compared with a default-constructed object
    // instead of a fixed number.
    EXPECT_EQ(settings->MinUsernameLength(), ApplicationSettings().MinUsernameLength());
    EXPECT_EQ(ApplicationSettings().MinPasswordLength(), 6);
}

TEST(ApplicationSettings, RefusesMembersThatAreNoSensibleLength) {
    // No object, a string, a fraction, a negative number, and a number too large for a 32-bit int.
    const char* const cases[] = {
        R"([])",
        R"({"_minEmailLength": "5"})",
        R"({"_minPasswordLength": 6.5})",
        R"({"_minUsernameLength": -1})",
        R"({"_minUsernameLength": 100000000000})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ApplicationSettings::FromJson(nlohmann::json::parse(text), &error));
        EXPECT_THAT(error, ::testing::StartsWith("application settings: "));
    }
}

}  // namespace
}  // namespace Marrowgate::Helpers
