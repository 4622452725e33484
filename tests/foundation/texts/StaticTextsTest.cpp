/*
 * Checks how a text is chosen from the device language, the configured tables and the built-in
 * texts. Each test sets up its own subject with a changeable device language and a captured log,
 * loads tables at most once with success, and compares texts and log lines. Loaded tables come
 * first: the one named after the language, then the one named Default. The built-in text is used
 * when no tables are loaded or a lookup finds none. Review texts, invitations and getters without
 * a table member stay built-in even with tables loaded.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/texts/AppConstants.h"
#include "foundation/texts/StaticTexts.h"
#include "tests/foundation/texts/TextsTestSupport.h"

namespace Marrowgate::Helpers {
namespace {

using Enums::LocalizedTextType;
using ::testing::HasSubstr;

// The sets of tables a case can load. GermanTwice is the one that must be refused, because a table
// name may occur only once.
enum class Tables { None, GermanAndDefault, GermanTwice, GermanOnly };

std::vector<LanguageDictionary> MakeTables(Tables tables) {
    // The prefixes "Tabelle:" and "Table:" do not occur in the built-in texts, so a result shows
    // which source it came from.
    auto german = [] {
        return support::Table("German", {{LocalizedTextType::Cancel, "Tabelle: Abbrechen"},
                                         {LocalizedTextType::Rematch, "Tabelle: Revanche"}});
    };
    auto fallback = [] {
        return support::Table("Default", {{LocalizedTextType::Cancel, "Table: Cancel"},
                                          {LocalizedTextType::Rematch, "Table: Rematch"}});
    };
    switch (tables) {
        case Tables::None:
            return {};
        case Tables::GermanAndDefault:
            return {german(), fallback()};
        case Tables::GermanTwice:
            // The two German tables are not neighbours, so comparing adjacent names would not find
            // the duplicate.
            return {german(), fallback(), german()};
        case Tables::GermanOnly:
            return {german()};
    }
    // All four enumerators return above, so only a value outside the enum gets here. Without this
    // line such a value would run off the end of a function that must return something.
    return {};
}

// The flag is expected both as the result of loading and as the later state. The number of log
// lines is that of one getter call and leaves out what loading logged.
struct LanguageCase {
    const char* what;
    Tables tables;
    const char* deviceLanguage;
    bool initialized;
    const char* cancel;
    const char* rematch;
    std::size_t logLinesPerLookup;
};

// Lets GoogleTest name the case in failure messages instead of dumping its bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.what;
}

class DeviceLanguageAndTables : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DeviceLanguageAndTables, PicksTheTextOfTheRightLanguageOrTable) {
    const LanguageCase& c = GetParam();
    support::TextsUnderTest subject;
    subject.deviceLanguage = c.deviceLanguage;
    EXPECT_EQ(subject.texts.LoadTables(MakeTables(c.tables)), c.initialized);
    EXPECT_EQ(subject.texts.IsInitialized(), c.initialized);
    // Loading can log lines of its own, for instance when there are no tables, so lookups are
    // measured from here.
    const std::size_t linesAfterLoading = subject.LogLineCount();

    EXPECT_EQ(subject.texts.GetCancelString(), c.cancel);
    // Checked after exactly one lookup. The next getter would add a second line in the case that
    // logs one per lookup.
    EXPECT_EQ(subject.LogLineCount(), linesAfterLoading + c.logLinesPerLookup);
    EXPECT_EQ(subject.texts.GetRematchString(), c.rematch);
    EXPECT_EQ(StaticTexts::GetOKString(), "OK");
    EXPECT_EQ(StaticTexts::GetZumbraTitleString(), "Zumbra");
}

// Without tables the built-in text of the device language is used, and English for a language that
// has none, such as Catalan. A duplicate table name discards the whole set, so German falls back
// to its built-in texts. In the last case loading succeeds, but Italian finds neither its own
// table nor Default: it gets the built-in Italian text and one log line per lookup. French and
// English share the rematch text, so only the cancel text tells them apart.
INSTANTIATE_TEST_SUITE_P(
    StaticTexts, DeviceLanguageAndTables,
    ::testing::Values(LanguageCase{"FrenchWithoutTables", Tables::None, "French", false, "Annuler",
                                   "Rematch", 0},
                      LanguageCase{"SpanishWithoutTables", Tables::None, "Spanish", false,
                                   "Cancelar", "Revanche", 0},
                      LanguageCase{"CatalanWithoutTables", Tables::None, "Catalan", false, "Cancel",
                                   "Rematch", 0},
                      LanguageCase{"EnglishWithoutTables", Tables::None, "English", false, "Cancel",
                                   "Rematch", 0},
                      LanguageCase{"GermanTable", Tables::GermanAndDefault, "German", true,
                                   "Tabelle: Abbrechen", "Tabelle: Revanche", 0},
                      LanguageCase{"DutchReadsDefault", Tables::GermanAndDefault, "Dutch", true,
                                   "Table: Cancel", "Table: Rematch", 0},
                      LanguageCase{"CatalanReadsDefault", Tables::GermanAndDefault, "Catalan", true,
                                   "Table: Cancel", "Table: Rematch", 0},
                      LanguageCase{"DuplicateTableName", Tables::GermanTwice, "German", false,
                                   "Abbrechen", "Revanche", 0},
                      LanguageCase{"NoTableAndNoDefault", Tables::GermanOnly, "Italian", true,
                                   "Annulla", "Rivincita", 1}),
    [](const ::testing::TestParamInfo<LanguageCase>& testInfo) { return testInfo.param.what; });

TEST(StaticTexts, WithoutTablesLogsThatNoneAreDefined) {
    support::TextsUnderTest subject;
    EXPECT_FALSE(subject.texts.LoadTables({}));
    // Matches the whole log, so a second line would fail the test as well.
    EXPECT_THAT(subject.LogLines(), ::testing::ElementsAre("Dictionaries aren't defined."));
}

TEST(StaticTexts, DuplicateTableNameIsLoggedOnce) {
    support::TextsUnderTest subject;
    EXPECT_FALSE(subject.texts.LoadTables(MakeTables(Tables::GermanTwice)));
    // Must hold before the first line is read below.
    ASSERT_EQ(subject.LogLineCount(), 1U);
    EXPECT_THAT(subject.LogLines()[0], HasSubstr("\"German\" is configured twice"));
}

TEST(StaticTexts, MissingMemberGivesTheBuiltInTextWithOneLogLine) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "German";
    ASSERT_TRUE(subject.texts.LoadTables(MakeTables(Tables::GermanAndDefault)));

    EXPECT_EQ(subject.texts.GetPointsString(), "Punkte");
    ASSERT_EQ(subject.LogLineCount(), 1U);
    EXPECT_THAT(subject.LogLines()[0], HasSubstr("\"German\" has no row for member 7"));
    // The getter and the direct lookup both log the gap. The second line shows that the message
    // comes at each lookup and not once per member.
    EXPECT_EQ(subject.texts.GetLocalizedText(LocalizedTextType::Points), "Punkte");
    EXPECT_EQ(subject.LogLineCount(), 2U);
}

// The device is Spanish and the only table is Default, so a table text and a built-in one cannot
// be confused. Creating a match and losing the opponent have texts of their own and do not borrow
// the similar rows for Create and ConnectionError.
TEST(StaticTexts, GettersWithoutAMemberGiveBuiltInTextsWhileTablesAreLoaded) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "Spanish";
    ASSERT_TRUE(subject.texts.LoadTables({support::Table(
        "Default", {{LocalizedTextType::Create, "Table: Create"},
                    {LocalizedTextType::ConnectionError, "Table: Connection"},
                    {LocalizedTextType::FirstTimeDialogMessage, "Table: Welcome"}})}));
    EXPECT_EQ(subject.texts.GetCreateString(), "Table: Create");
    EXPECT_EQ(subject.texts.GetCreateMatchString(), "Crear partida");
    EXPECT_EQ(subject.texts.GetLeaderboardString(), "Clasificación");
    EXPECT_EQ(subject.texts.GetConnectionErrorOpponentText(),
              "Tu oponente perdió la conexión con el servidor. La partida ha terminado.");
    EXPECT_EQ(subject.texts.GetLoginString(), "Iniciar sesión");
    // A lookup that missed its row would have logged a line. None here means that these getters do
    // not look for one.
    EXPECT_EQ(subject.LogLineCount(), 0U);
}

TEST(StaticTexts, ReadsTheDeviceLanguageAtEveryCall) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "Italian";
    EXPECT_EQ(subject.texts.GetSinglePlayerEnemyNameString(), "Computer");
    subject.deviceLanguage = "Spanish";
    EXPECT_EQ(subject.texts.GetSinglePlayerEnemyNameString(), "Computadora");
    // The index follows the device language as well; 4 is the one for Spanish.
    EXPECT_EQ(subject.texts.CurrentLanguageIndex(), 4);

    // Loading still works after texts have been read, since the lookups above do not use up the
    // one load.
    ASSERT_TRUE(subject.texts.LoadTables(MakeTables(Tables::GermanAndDefault)));
    subject.deviceLanguage = "German";
    EXPECT_EQ(subject.texts.GetCancelString(), "Tabelle: Abbrechen");
    subject.deviceLanguage = "Dutch";
    EXPECT_EQ(subject.texts.GetCancelString(), "Table: Cancel");
}

TEST(StaticTexts, LoadsTablesOnlyOnce) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "German";
    // An empty list fails but still counts as the one load. The tables in the next line, which
    // load well on a fresh subject, are refused, and the text stays the built-in one.
    EXPECT_FALSE(subject.texts.LoadTables({}));
    EXPECT_FALSE(subject.texts.LoadTables(MakeTables(Tables::GermanAndDefault)));
    EXPECT_EQ(subject.texts.GetCancelString(), "Abbrechen");
}

TEST(StaticTexts, LinksComeFromTheInstallationWithoutTablesAndFromTheTablesWithThem) {
    AppLinks links;
    links.quorvexAdUrl = "https://ads.example/house.png";
    // The video links are indexed by language: 3 is read for Italian and 5 for English.
    links.youtubeVideoLinks[3] = "https://video.example/it";
    links.youtubeVideoLinks[5] = "https://video.example/en";

    support::TextsUnderTest subject;
    subject.texts.SetLinks(links);
    subject.deviceLanguage = "Italian";
    EXPECT_EQ(subject.texts.GetYoutubeVideoLink(), "https://video.example/it");
    EXPECT_EQ(subject.texts.GetQuorvexAdUrl(), "https://ads.example/house.png");
    subject.deviceLanguage = "Catalan";
    // Catalan has no link of its own and takes the English one at index 5. The advertisement
    // address is the same for both languages.
    EXPECT_EQ(subject.texts.GetYoutubeVideoLink(), "https://video.example/en");
    EXPECT_EQ(subject.texts.GetQuorvexAdUrl(), "https://ads.example/house.png");

    // The device is still set to Catalan, so the Default table answers, and its rows win over the
    // links set above.
    ASSERT_TRUE(subject.texts.LoadTables({support::Table(
        "Default", {{LocalizedTextType::YoutubeVideo, "https://table.example/video"},
                    {LocalizedTextType::QuorvexAdUrl, "https://table.example/ad.png"}})}));
    EXPECT_EQ(subject.texts.GetYoutubeVideoLink(), "https://table.example/video");
    EXPECT_EQ(subject.texts.GetQuorvexAdUrl(), "https://table.example/ad.png");
}

TEST(StaticTexts, FeedbackSubjectEncodesTheBuildVersion) {
    support::TextsUnderTest subject;
    subject.texts.SetBuildVersion("3.0.0");
    EXPECT_EQ(subject.texts.GetZumbraRoyalFeedbackForEmailString(), "Zumbra%20Royal%203.0.0");
    // Setting the version again replaces the first one. The @ becomes %40 while the dots stay.
    subject.texts.SetBuildVersion("3.1 beta&cc=x@y.z");
    EXPECT_EQ(subject.texts.GetZumbraRoyalFeedbackForEmailString(),
              "Zumbra%20Royal%203.1%20beta%26cc%3Dx%40y.z");
}

TEST(StaticTexts, ReviewAndInviteTextsFollowTheDeviceLanguageAndIgnoreTables) {
    AppLinks links;
    links.androidStoreLink = "https://store.example/android";
    links.iosStoreLink = "https://store.example/ios";
    support::TextsUnderTest subject;
    subject.texts.SetLinks(links);
    // The tables are loaded so that the built-in texts below can prove that these messages do not
    // depend on them.
    ASSERT_TRUE(subject.texts.LoadTables(MakeTables(Tables::GermanAndDefault)));
    subject.deviceLanguage = "German";
    EXPECT_EQ(subject.texts.GetReviewDialogMessageString(12),
              "Danke dass du Zumbra Royal bereits 12 mal gespielt hast. Bitte bewerte das Spiel im "
              "Play Store.");
    // Zero is inserted like any other number and has no wording of its own.
    EXPECT_EQ(subject.texts.GetReviewDialogRecommendMessageString(0),
              "Danke dass du Zumbra Royal bereits 0 mal gespielt hast. Bitte empfehle das Spiel "
              "deinen Freunden.");
    EXPECT_THAT(
        subject.texts.getInviteMessageString("Lia"),
        ::testing::StartsWith("Spiele gegen mich auf Zumbra Royal. Mein Benutzername ist Lia."));
    // The store link comes from the links set above, even though tables are loaded.
    EXPECT_THAT(subject.texts.getInviteMessageString("Lia"),
                HasSubstr("Android: https://store.example/android\n"));
}

// Pins single values of the shared constants, so changing one of them means changing this test
// too.
TEST(AppConstants, HoldTheBoardConstants) {
    EXPECT_EQ(AppConstants::InitAmountOfCards[1], 4);
    EXPECT_FLOAT_EQ(AppConstants::CardScaleFactor[2], 0.7F);
    EXPECT_FALSE(AppConstants::PlacesSelectable[2]);
    EXPECT_EQ(AppConstants::IsDarkModeOn, "DarkMode");
    // Called without a StaticTexts object, so this text needs no build version to be set first.
    EXPECT_EQ(StaticTexts::VersionString(), "Zumbra Royal 3.0");
}

}  // namespace
}  // namespace Marrowgate::Helpers
