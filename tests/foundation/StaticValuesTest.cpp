/*
 * Runs the text component inside a headless runtime, with a fake device supplying language and
 * build version and an in-memory store supplying the statistics record. Adding the component wakes
 * it, and until the next frame it answers with built-in texts. Its start then loads the tables it
 * was given, or those of a file, and table texts take over if that succeeds. Language and
 * statistics are read again at each call, so the tests change them between calls on the same
 * object.
 */
#include "foundation/helpers/StaticValues.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include <memory>
#include <string>
#include <vector>

#include "FakeDeviceServices.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/MemoryPreferencesStore.h"

namespace {

using Marrowgate::Domain::LocalizedStringDatum;
using Marrowgate::Enums::LocalizedTextType;
using Marrowgate::Helpers::LanguageDictionary;
using Marrowgate::Helpers::StaticValues;

// The table has a single row, for Cancel, so a lookup of another text finds nothing in it.
LanguageDictionary Table(std::string name, std::string cancelText) {
    return LanguageDictionary(
        std::move(name), {LocalizedStringDatum{LocalizedTextType::Cancel, std::move(cancelText)}});
}

class StaticValuesTest : public ::testing::Test {
protected:
    // Both services are installed before a test can add the component. The runtime owns them, and
    // the two pointers only refer to them.
    StaticValuesTest() {
        device = &runtime->Set<platform::DeviceServices>(
            std::make_unique<zumbra::testing::FakeDeviceServices>());
        preferences = &runtime->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
    }

    // Wakes at once (added at run time); starts in the next frame.
    StaticValues& Add(std::vector<LanguageDictionary> tables = {}) {
        engine::GameObject& object = runtime->Scenes().CreateObject("StaticValues");
        auto& values = object.AddComponent<StaticValues>();
        // The component has already woken here. Setting the tables this late still works because
        // they are loaded at its start, in the next frame.
        values.dictionaries = std::move(tables);
        return values;
    }

    backends::headless::HeadlessRuntime runtime;
    platform::DeviceServices* device;
    platform::PreferencesStore* preferences;

    // The cast holds because the constructor installed exactly this type. A test that put other
    // device services into the runtime would have to stop using it.
    zumbra::testing::FakeDeviceServices& Device() {
        return static_cast<zumbra::testing::FakeDeviceServices&>(*device);
    }
};

TEST_F(StaticValuesTest, StartSetsSixtyFramesPerSecondAndSwitchesToTheTables) {
    StaticValues& values = Add({Table("Default", "Cancel (table)")});
    // No frame has run, so the table is assigned but not loaded, and the text is still the
    // built-in one.
    EXPECT_FALSE(values.isInitialized());
    EXPECT_EQ(values.GetCancelString(), "Cancel");

    runtime.Step();
    EXPECT_EQ(runtime->Time().TargetFrameRate(), 60);
    EXPECT_TRUE(values.isInitialized());
    EXPECT_EQ(values.GetCancelString(), "Cancel (table)");
}

// The expected text is that of Cancel, the one row the tables have.
struct LanguageCase {
    const char* language;
    bool withTables;
    const char* expected;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.language << (c.withTables ? " with tables" : " without tables");
}

class StaticValuesLanguageTest : public StaticValuesTest,
                                 public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StaticValuesLanguageTest, GivesTheTextOfTheDeviceLanguage) {
    std::vector<LanguageDictionary> tables;
    if (GetParam().withTables) {
        tables = {Table("German", "Abbrechen (table)"), Table("Default", "Cancel (default)")};
    }
    StaticValues& values = Add(std::move(tables));
    runtime.Step();
    // Set after the frame that loaded the tables, so the language cannot have been fixed at start.
    Device().language = GetParam().language;
    EXPECT_EQ(values.GetCancelString(), GetParam().expected);
    // These two texts are the same in each case, with or without tables.
    EXPECT_EQ(values.GetOKString(), "OK");
    EXPECT_EQ(values.GetZumbraTitleString(), "Zumbra");
}

// Without tables, a language that has no built-in texts, such as Catalan, gets the English one.
// With tables, the table named after the language wins over the built-in text, and a language
// without its own table, such as Dutch, reads the one named Default.
INSTANTIATE_TEST_SUITE_P(Languages, StaticValuesLanguageTest,
                         ::testing::Values(LanguageCase{"French", false, "Annuler"},
                                           LanguageCase{"Catalan", false, "Cancel"},
                                           LanguageCase{"German", false, "Abbrechen"},
                                           LanguageCase{"German", true, "Abbrechen (table)"},
                                           LanguageCase{"Dutch", true, "Cancel (default)"}));

// No frame is stepped, so both answers are built-in texts of a component that has not started.
TEST_F(StaticValuesTest, ReadsTheDeviceLanguageAnewAtEveryCall) {
    StaticValues& values = Add();
    Device().language = "Italian";
    EXPECT_EQ(values.GetRulesString(), "Regole");
    Device().language = "Portuguese";
    EXPECT_EQ(values.GetRulesString(), "Regras");
}

TEST_F(StaticValuesTest, FeedbackSubjectCarriesTheEncodedBuildVersionOfTheDevice) {
    Device().buildVersion = "3.0 beta&cc=x";
    StaticValues& values = Add();
    // Space, ampersand and equals sign become %20, %26 and %3D. Left as they are, "&cc=x" would
    // read as a further field of a mailto link.
    EXPECT_EQ(values.GetZumbraRoyalFeedbackForEmailString(),
              "Zumbra%20Royal%203.0%20beta%26cc%3Dx");
}

TEST_F(StaticValuesTest, ReviewTextsCountTheMatchesOfTheStatisticsRecord) {
    StaticValues& values = Add();
    runtime.Step();
    // The count shown comes from amountOfGames, which agrees here with 7 wins plus 5 looses. Wins
    // alone do not give a count, as the record with only wins in the next test shows.
    preferences->SetString("statistics",
                           R"({"wins":7,"looses":5,"amountOfGames":12,"secondsPlayed":900,)"
                           R"("minSecondsPlayed":60,"maxSecondsPlayed":120})");
    EXPECT_EQ(values.GetReviewDialogMessageString(),
              "Thank you that you played Zumbra Royal 12 times already. Please review the game on "
              "the Play Store.");
    EXPECT_EQ(values.GetReviewDialogRecommendMessageString(),
              "Thank you that you played Zumbra Royal 12 times already. Please recommend the game "
              "to your friends.");
}

TEST_F(StaticValuesTest, ReviewTextsCountZeroWithOneLogLineWhenTheRecordIsMissingOrUnreadable) {
    StaticValues& values = Add();
    runtime.Step();
    // In order: no record, text that is not JSON, an object without the count, and a count of the
    // wrong type.
    const char* records[] = {nullptr, "not json", R"({"wins":3})", R"({"amountOfGames":"many"})"};
    for (const char* record : records) {
        SCOPED_TRACE(record == nullptr ? "missing" : record);
        if (record == nullptr) {
            preferences->DeleteKey("statistics");
        } else {
            preferences->SetString("statistics", record);
        }
        // Emptied before each call, so the single line expected below belongs to this call and not
        // to the start or to the record before.
        runtime->Log().Clear();
        EXPECT_EQ(values.GetReviewDialogMessageString(),
                  "Thank you that you played Zumbra Royal 0 times already. Please review the game "
                  "on the Play Store.");
        EXPECT_EQ(runtime->Log().Lines().size(), 1U);
    }
}

TEST_F(StaticValuesTest, UnreadableTablesFileLeavesTheBuiltInTexts) {
    StaticValues& values = Add();
    // Set between waking and starting, which is early enough because the file is read at start.
    values.dictionariesFile = "/nonexistent/language-tables.json";
    runtime.Step();
    EXPECT_FALSE(values.isInitialized());
    // Two errors are expected: the failed load itself, and then the message for having no tables,
    // since a file that cannot be read leaves the component as if none had been given.
    EXPECT_TRUE(runtime->Log().Contains("Language tables not loaded", engine::LogLevel::Error));
    EXPECT_TRUE(runtime->Log().Contains("Dictionaries aren't defined.", engine::LogLevel::Error));
    EXPECT_EQ(values.GetCancelString(), "Cancel");
}

}  // namespace
