// Checks the installation settings copied beside the generated assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// A missing or malformed file gives a discarded value instead of an exception.
nlohmann::json LoadSettings() {
    std::ifstream in(std::filesystem::path(ZUMBRA_TEST_ASSET_DIR) / "settings.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(InstalledSettings, ParsesAndNamesEveryInstallationValue) {
    const nlohmann::json settings = LoadSettings();
    ASSERT_FALSE(settings.is_discarded());
    // Pairs a JSON pointer with the type its value must have. The parser stores a whole number
    // without a minus sign as number_unsigned, so -1 (number_integer) or 5.0 (number_float) would
    // fail where that type is expected. Only types are compared, not the values themselves.
    const struct {
        const char* pointer;
        nlohmann::json::value_t type;
    } expected[] = {
        {"/server/baseUrl", nlohmann::json::value_t::string},
        {"/server/isDebug", nlohmann::json::value_t::boolean},
        {"/server/moveResendLimit", nlohmann::json::value_t::number_unsigned},
        {"/cloud/authUrl", nlohmann::json::value_t::string},
        {"/cloud/databaseUrl", nlohmann::json::value_t::string},
        {"/connection/probeUrl", nlohmann::json::value_t::string},
        {"/connection/probeIntervalSeconds", nlohmann::json::value_t::number_unsigned},
        {"/connection/timeoutSeconds", nlohmann::json::value_t::number_unsigned},
        {"/lobby/refreshRateSeconds", nlohmann::json::value_t::number_unsigned},
        {"/links/androidStore", nlohmann::json::value_t::string},
        {"/links/iosStore", nlohmann::json::value_t::string},
        {"/links/feedbackEmail", nlohmann::json::value_t::string},
        {"/links/houseAdPicture", nlohmann::json::value_t::string},
        {"/adverts/bannerUnitId", nlohmann::json::value_t::string},
        {"/adverts/interstitialUnitId", nlohmann::json::value_t::string},
        {"/languageTables/dictionaries", nlohmann::json::value_t::array},
        {"/accountForms/minPasswordLength", nlohmann::json::value_t::number_unsigned},
    };
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.pointer);
        const nlohmann::json::json_pointer pointer(entry.pointer);
        // Asserted first because at() throws when the path does not lead to a value.
        ASSERT_TRUE(settings.contains(pointer));
        EXPECT_EQ(settings.at(pointer).type(), entry.type);
    }
}

// Joining is plain concatenation: a base ending in "api/" plus "login" gives "api/login", whereas
// without the slash it would run together as "apilogin".
TEST(InstalledSettings, ServiceAddressesEndInASlashSoPathsAppendDirectly) {
    const nlohmann::json settings = LoadSettings();
    for (const char* pointer : {"/server/baseUrl", "/cloud/authUrl", "/cloud/databaseUrl"}) {
        const std::string address = settings.at(nlohmann::json::json_pointer(pointer));
        EXPECT_EQ(address.back(), '/') << pointer;
    }
}

TEST(InstalledSettings, HasATutorialVideoForEachTextLanguage) {
    // The videos are copied out, because the settings returned by LoadSettings are gone at the end
    // of this statement and a reference into them would dangle. The keys looked up below are
    // language names, not two-letter codes.
    const nlohmann::json videos = LoadSettings().at("links").at("tutorialVideos");
    for (const char* language :
         {"German", "Portuguese", "French", "Italian", "Spanish", "English"}) {
        EXPECT_TRUE(videos.contains(language)) << language;
    }
}

}  // namespace
