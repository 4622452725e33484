/*
 * Checks how language tables are read from JSON and what a table does with a repeated row. A load
 * gives either the tables in file order or an error text with an empty list, so a caller never
 * gets part of a file. Loading from disk must give the same result as parsing the text and also
 * reports a file it cannot open. A repeated row is treated more mildly than a malformed file: the
 * table stays usable up to the repeat and names the problem.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/texts/LanguageDictionary.h"
#include "foundation/texts/LanguageDictionaryFile.h"
#include "tests/foundation/texts/TextsTestSupport.h"

namespace Marrowgate::Helpers {
namespace {

using Enums::LocalizedTextType;
using ::testing::HasSubstr;
using ::testing::Optional;

// Type 5 is read back below as SinglePlayerEnemyName and 65, the highest number accepted, as
// DarkModeOff. A table without rows is valid too.
constexpr std::string_view twoTables = R"({"dictionaries": [
    {"name": "German", "localizedStringData": [
        {"_localizedTextType": 5, "_localizedText": "Rechner"},
        {"_localizedTextType": 65, "_localizedText": "Dunkel: aus"}]},
    {"name": "Default", "localizedStringData": []}]})";

TEST(LanguageDictionaryFile, ReadsTablesAndRowsInFileOrder) {
    LanguageDictionaryLoad load = ParseLanguageDictionaries(twoTables);
    // Ends the test here with the parser's message, before the tables are indexed.
    ASSERT_TRUE(load.Ok()) << load.error;
    ASSERT_EQ(load.dictionaries.size(), 2U);
    const LanguageDictionary& german = load.dictionaries[0];
    EXPECT_EQ(german.Name(), "German");
    ASSERT_EQ(german.LocalizedStringData().size(), 2U);
    EXPECT_THAT(german.GetLocalizedText(LocalizedTextType::SinglePlayerEnemyName),
                Optional(std::string_view("Rechner")));
    EXPECT_THAT(german.GetLocalizedText(LocalizedTextType::DarkModeOff),
                Optional(std::string_view("Dunkel: aus")));
    // A type without a row gives no value, which callers can tell from an empty text.
    EXPECT_EQ(german.GetLocalizedText(LocalizedTextType::DarkModeOn), std::nullopt);
    EXPECT_EQ(load.dictionaries[1].Name(), "Default");
}

TEST(LanguageDictionaryFile, RefusesABrokenFileWholeAndSaysWhere) {
    // Each pair holds a file text and a part of the error it must cause. The cases go inward from
    // the JSON text over the list and the table to the single row. Tables and rows are counted
    // from 0 in the messages, so "language table 1, row 0" is the first row of the second table.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{\"dictionaries\": [", "not a JSON text"},
        {"[]", "not a JSON object"},
        {"{}", "no \"dictionaries\" list"},
        {R"({"dictionaries": [7]})", "language table 0 is not an object"},
        {R"({"dictionaries": [{"localizedStringData": []}]})", "no string \"name\""},
        {R"({"dictionaries": [{"name": "German"}]})", "no \"localizedStringData\" list"},
        {R"({"dictionaries": [{"name": "Default", "localizedStringData": []},
             {"name": "German", "localizedStringData": [{"_localizedTextType": 66,
                                                         "_localizedText": "x"}]}]})",
         "language table 1 (\"German\"), row 0 has \"_localizedTextType\" outside 0..65"},
        {R"({"dictionaries": [{"name": "German", "localizedStringData": [
             {"_localizedTextType": -1, "_localizedText": "x"}]}]})",
         "outside 0..65"},
        {R"({"dictionaries": [{"name": "German", "localizedStringData": [
             {"_localizedTextType": 2.5, "_localizedText": "x"}]}]})",
         "no whole-number \"_localizedTextType\""},
        {R"({"dictionaries": [{"name": "German", "localizedStringData": [
             {"_localizedTextType": 2, "_localizedText": 3}]}]})",
         "row 0 has no string \"_localizedText\""},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(std::string(text));
        LanguageDictionaryLoad load = ParseLanguageDictionaries(text);
        EXPECT_FALSE(load.Ok());
        EXPECT_THAT(load.error, HasSubstr(std::string(problem)));
        // The case with type 66 has a valid Default table in front of the bad one. The empty list
        // shows that tables already read are dropped as well.
        EXPECT_TRUE(load.dictionaries.empty());
    }
}

TEST(LanguageDictionaryFile, LoadsAFileAndReportsAMissingOne) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "zumbra-language-tables.json";
    {
        // The enclosing block closes the stream, so the whole text is on disk before it is loaded.
        // Binary mode keeps the line ends as they are in the constant.
        std::ofstream out(file, std::ios::binary);
        out << twoTables;
    }
    LanguageDictionaryLoad load = LoadLanguageDictionaries(file);
    EXPECT_TRUE(load.Ok()) << load.error;
    EXPECT_EQ(load.dictionaries.size(), 2U);
    std::filesystem::remove(file);

    // The same path, just removed, now serves as the missing file.
    LanguageDictionaryLoad missing = LoadLanguageDictionaries(file);
    EXPECT_FALSE(missing.Ok());
    EXPECT_THAT(missing.error, HasSubstr("cannot open"));
}

TEST(LanguageDictionary, RepeatedMemberStopsKeyingAtItsSecondRow) {
    // Points stands in rows 0 and 2. Rows 0 and 1 are keyed, and keying stops at row 2, so the
    // first Points text stays in force and Rules in row 3 cannot be found.
    LanguageDictionary table = support::Table("German", {{LocalizedTextType::Points, "Punkte"},
                                                         {LocalizedTextType::Cancel, "Abbruch"},
                                                         {LocalizedTextType::Points, "Zähler"},
                                                         {LocalizedTextType::Rules, "Regeln"}});
    EXPECT_THAT(table.GetLocalizedText(LocalizedTextType::Points),
                Optional(std::string_view("Punkte")));
    EXPECT_THAT(table.GetLocalizedText(LocalizedTextType::Cancel),
                Optional(std::string_view("Abbruch")));
    EXPECT_EQ(table.GetLocalizedText(LocalizedTextType::Rules), std::nullopt);
    EXPECT_THAT(table.Problem(), HasSubstr("row 2 repeats member 7 (Points)"));
}

TEST(LanguageDictionary, RepeatedMemberIsLoggedAndItsTableStillServes) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "German";
    // The exclamation marks set the table texts apart from the built-in German ones.
    ASSERT_TRUE(subject.texts.LoadTables(
        {support::Table("Default", {{LocalizedTextType::Points, "Punkte!"},
                                    {LocalizedTextType::Points, "Zähler"},
                                    {LocalizedTextType::Rules, "Regeln!"}})}));
    // Checked before the getters run, because a lookup that finds no row adds a line of its own.
    EXPECT_EQ(subject.LogLineCount(), 1U);
    EXPECT_EQ(subject.texts.GetPointsString(), "Punkte!");
    // The row for Rules comes after the repeat and is not keyed, so the built-in German text
    // without the exclamation mark is returned.
    EXPECT_EQ(subject.texts.GetRulesString(), "Regeln");
}

}  // namespace
}  // namespace Marrowgate::Helpers
