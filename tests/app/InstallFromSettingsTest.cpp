/*
 * Checks how installation settings take effect: links given as JSON replace the defaults held by
 * the runtime, and a settings file that cannot be used yields no settings, only a logged warning.
 * The first test parses its JSON in place and hands it to InstallLinks, while the second goes
 * through real files in a temporary folder. Both read the outcome from an engine::Runtime, which
 * holds the installed links as well as the log.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/InstallLinks.h"
#include "app/InstallationSettings.h"
#include "foundation/texts/AppConstants.h"
#include "menus/options/OutwardLinks.h"
#include "tests/support/TempFolder.h"

namespace zumbra::app {
namespace {

TEST(InstallLinks, SettingsReplaceTheBuiltInAddressesMemberByMember) {
    engine::Runtime runtime(1);
    // The number under iosStore and the unknown language name Klingon must not keep the other
    // entries from being installed.
    const auto settings = platform::ParseJson(R"({"links": {
        "androidStore": "https://store.test/zumbra",
        "feedbackEmail": "mail@zumbra.test",
        "iosStore": 7,
        "tutorialVideos": {"Spanish": "https://video.test/es", "Klingon": "https://video.test/x"}
    }})");
    ASSERT_TRUE(settings);
    const Marrowgate::Helpers::AppLinks builtIn;

    InstallLinks(runtime, *settings);

    const auto* links = runtime.Find<Marrowgate::Helpers::AppLinks>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->androidStoreLink, "https://store.test/zumbra");
    // Not a text: the built-in value stays.
    EXPECT_EQ(links->iosStoreLink, builtIn.iosStoreLink);
    const auto spanish = static_cast<std::size_t>(Marrowgate::Helpers::Language::Spanish);
    const auto german = static_cast<std::size_t>(Marrowgate::Helpers::Language::German);
    EXPECT_EQ(links->youtubeVideoLinks[spanish], "https://video.test/es");
    EXPECT_EQ(links->youtubeVideoLinks[german], builtIn.youtubeVideoLinks[german]);
    EXPECT_EQ(runtime.Get<Marrowgate::UI::FeedbackAddress>().email, "mail@zumbra.test");
}

TEST(InstallationSettings, AnUnreadableFileGivesNoneAndOneWarningNamingIt) {
    const testsupport::TempFolder dir("zumbra-settings");
    struct Case {
        const char* name;
        const char* content;  // null: no file at all
    };
    // The third text is valid JSON but an array, not an object, and must be refused like the other
    // two.
    const Case cases[] = {
        {"missing.json", nullptr}, {"broken.json", "{\"links\": "}, {"list.json", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime(1);
        AppOptions options;
        options.settingsFile = dir / c.name;
        if (c.content != nullptr) {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before it is read below.
            std::ofstream(options.settingsFile) << c.content;
        }
        EXPECT_FALSE(ReadInstallationSettings(runtime, options));
        EXPECT_TRUE(
            runtime.Log().Contains(options.settingsFile.string(), engine::LogLevel::Warning));
    }
}

}  // namespace
}  // namespace zumbra::app
