/*
 * Checks how locale values and environment variables become English language names, and how the
 * device services behave with the options they are built from. Those options carry the functions
 * that open links, fill the clipboard, show notes and wait. Recorded replaces them with functions
 * that keep their arguments, so the service tests touch no browser or clipboard and lose no time,
 * and compare what was recorded or returned.
 */
#include "backends/desktop/DesktopDeviceServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backends/desktop/SystemLanguage.h"

namespace backends::desktop {
namespace {

TEST(SystemLanguage, LocaleValuesGiveEnglishNames) {
    // Region, encoding and modifier play no part: "it_IT@euro" is Italian because of "it". "C" and
    // "POSIX" count as English, while an unlisted code or an empty value gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"}, {"pt_BR", "Portuguese"},    {"fr", "French"},
        {"it_IT@euro", "Italian"}, {"es_ES.UTF-8", "Spanish"}, {"en_US.UTF-8", "English"},
        {"C", "English"},          {"C.UTF-8", "English"},     {"POSIX", "English"},
        {"ca_ES", "Catalan"},      {"nb_NO", "Norwegian"},     {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(LanguageOfLocale(locale), name);
    }
}

TEST(SystemLanguage, EnvironmentFollowsThePosixOrder) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // With all three set, LC_ALL wins over LC_MESSAGES and LANG.
    EXPECT_EQ(LanguageOfEnvironment(), "German");
    ::setenv("LC_ALL", "", 1);
    // An empty LC_ALL counts as not set, so LC_MESSAGES decides although LANG is there too.
    EXPECT_EQ(LanguageOfEnvironment(), "Italian");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(LanguageOfEnvironment(), "French");
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
}

TEST(SystemLanguage, OverrideAcceptsNamesAndLocales) {
    EXPECT_EQ(ParseLanguage("german"), "German");
    EXPECT_EQ(ParseLanguage("Portuguese"), "Portuguese");
    EXPECT_EQ(ParseLanguage("es_MX"), "Spanish");
    // LanguageOfLocale would say "Unknown" for such input. Here the result is empty, so the caller
    // can tell a useless override from a language.
    EXPECT_EQ(ParseLanguage("klingon"), std::nullopt);
    EXPECT_EQ(ParseLanguage(""), std::nullopt);
}

// Stands in for the desktop and keeps what the services asked of it. The functions made by Options
// hold a pointer to this object, so it must outlive the services and must not be moved.
struct Recorded {
    std::vector<std::string> opened;
    std::vector<std::string> clipboard;
    std::vector<std::string> notes;
    std::vector<std::chrono::milliseconds> waits;
    // Read at each clipboard call, so a test can change it after the services are built.
    bool clipboardWorks = true;

    DesktopDeviceOptions Options() {
        DesktopDeviceOptions options;
        options.openLink = [this](const std::string& link) {
            opened.push_back(link);
            return true;
        };
        options.setClipboard = [this](const std::string& text) {
            clipboard.push_back(text);
            return clipboardWorks;
        };
        options.showNote = [this](const std::string& note) { notes.push_back(note); };
        options.blockingWait = [this](std::chrono::milliseconds d) { waits.push_back(d); };
        options.logger = [](platform::LogSeverity, std::string_view) {};
        return options;
    }
};

TEST(DesktopDeviceServices, OpensOnlyHttpsAndMailtoLinks) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/watch?v=1", true},
        {"HTTPS://example.org", true},
        {"mailto:feedback@example.org?subject=Zumbra%20Royal%203.0.0", true},
        {"http://example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://exa mple.org", false},
        {"https://example.org\n--flag", false},
        {"https://", false},
        {"https:///etc", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& [link, opens] : cases) {
        SCOPED_TRACE(link);
        Recorded recorded;
        DesktopDeviceServices device(recorded.Options());
        EXPECT_EQ(device.OpenLink(link), opens);
        // A refused link must not reach the opener at all, and an accepted one arrives unchanged,
        // capitals included.
        EXPECT_EQ(recorded.opened,
                  opens ? std::vector<std::string>{link} : std::vector<std::string>{});
    }
}

TEST(DesktopDeviceServices, ShareCopiesTheTextAndShowsANote) {
    Recorded recorded;
    DesktopDeviceServices device(recorded.Options());
    device.ShareText("Zumbra Royal", "Play with me\nhttps://example.org");
    // Only the text is copied; the title appears in the note alone.
    EXPECT_EQ(recorded.clipboard, std::vector<std::string>{"Play with me\nhttps://example.org"});
    ASSERT_EQ(recorded.notes.size(), 1u);
    EXPECT_NE(recorded.notes[0].find("Copied \"Zumbra Royal\""), std::string::npos);

    recorded.clipboardWorks = false;
    device.ShareText("Zumbra Royal", "text");
    // A failed copy shows a note as well, so the user does not paste old content believing it is
    // the new text.
    ASSERT_EQ(recorded.notes.size(), 2u);
    EXPECT_NE(recorded.notes[1].find("Could not copy"), std::string::npos);
}

TEST(DesktopDeviceServices, AnswersFromItsOptions) {
    Recorded recorded;
    DesktopDeviceOptions options = recorded.Options();
    options.language = "Italian";
    options.platform = platform::PlatformKind::IPhone;
    options.platformLevel = 17;
    options.nightMode = true;
    DesktopDeviceServices device(std::move(options));
    EXPECT_EQ(device.SystemLanguage(), "Italian");
    // The platform is whatever the options say, not the system the test runs on.
    EXPECT_EQ(device.Platform(), platform::PlatformKind::IPhone);
    EXPECT_EQ(device.PlatformLevel(), 17);
    EXPECT_TRUE(device.NightMode());
    EXPECT_EQ(device.BuildVersion(), ZUMBRA_TEST_BUILD_VERSION);
    // The option is only the starting value and can be changed later.
    device.SetNightMode(false);
    EXPECT_FALSE(device.NightMode());
}

TEST(DesktopDeviceServices, NativeQueriesOfTheFixedSetElseTheDefault) {
    Recorded recorded;
    DesktopDeviceOptions options = recorded.Options();
    options.platformLevel = 27;
    options.language = "Spanish";
    DesktopDeviceServices device(std::move(options));
    EXPECT_EQ(device.NativeQueryOr(platform::native_query::kPlatformLevel, 0), 27);
    // The default asked for is true, so false can only come from the services themselves.
    EXPECT_EQ(device.NativeQueryOr(platform::native_query::kNightMode, true), false);
    EXPECT_EQ(device.NativeQueryOr(platform::native_query::kSystemLanguage, std::string()),
              "Spanish");
    // A query name outside the known set gives back the caller's default.
    EXPECT_EQ(device.NativeQueryOr("getBatteryLevel", 42), 42);
    // The name is known but its value is a number, so a string default comes back as it is instead
    // of 27 turned into text.
    EXPECT_EQ(device.NativeQueryOr(platform::native_query::kPlatformLevel, std::string("x")), "x");
}

TEST(DesktopDeviceServices, BlockingWaitGoesThroughTheInjectedFunction) {
    Recorded recorded;
    DesktopDeviceServices device(recorded.Options());
    device.BlockMainThread(std::chrono::milliseconds(100));
    device.BlockMainThread(std::chrono::milliseconds(0));
    // A wait of zero is left out before the injected function is reached.
    EXPECT_EQ(recorded.waits,
              std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
}

}  // namespace
}  // namespace backends::desktop
