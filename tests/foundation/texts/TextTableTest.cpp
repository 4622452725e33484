/*
 * Checks that the table of built-in texts and the getters of StaticTexts agree, row by row and
 * language by language. A hand-written list of getter names and member pointers is set against
 * TextTable::Rows(), and RowNamed joins the two by name. The tests call a getter through its
 * pointer and compare the result with what its row gives, first with the built-in texts and then
 * with a loaded table that overrides them. The last test pins some texts literally, so a change of
 * the table's contents shows even while getter and row still agree.
 */
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "foundation/texts/StaticTexts.h"
#include "foundation/texts/TextTable.h"
#include "tests/foundation/texts/TextsTestSupport.h"

namespace Marrowgate::Helpers {
namespace {

using Enums::LocalizedTextType;

using Getter = std::string (StaticTexts::*)() const;

// Ties a getter's name to the function itself. The name must match the table's getter column
// letter by letter, small first letters included, because RowNamed compares the two as plain text.
// Only a const getter without arguments that returns std::string fits the pointer type, so one
// that takes arguments cannot be listed here.
struct NamedGetter {
    std::string_view name;
    Getter getter;
};

// Every plain getter by its name, written out apart from the table so a getter wired to the
// wrong row shows.
const NamedGetter plainGetters[] = {
    {"GetAdCounterPanelMainText", &StaticTexts::GetAdCounterPanelMainText},
    {"GetDarkModeONString", &StaticTexts::GetDarkModeONString},
    {"GetDarkModeOffString", &StaticTexts::GetDarkModeOffString},
    {"GetSelectFlagString", &StaticTexts::GetSelectFlagString},
    {"GetUsernameInUseString", &StaticTexts::GetUsernameInUseString},
    {"GetCreateUserString", &StaticTexts::GetCreateUserString},
    {"GetSignOutTitleString", &StaticTexts::GetSignOutTitleString},
    {"GetEmailFormatString", &StaticTexts::GetEmailFormatString},
    {"GetShortPasswordString", &StaticTexts::GetShortPasswordString},
    {"GetSignOutString", &StaticTexts::GetSignOutString},
    {"GetEndTimeString2", &StaticTexts::GetEndTimeString2},
    {"GetEndTimeString1", &StaticTexts::GetEndTimeString1},
    {"GetSubmitString", &StaticTexts::GetSubmitString},
    {"GetForgotString", &StaticTexts::GetForgotString},
    {"GetSignUpString", &StaticTexts::GetSignUpString},
    {"GetLoginString", &StaticTexts::GetLoginString},
    {"GetFirstTimeDialogMessageString", &StaticTexts::GetFirstTimeDialogMessageString},
    {"GetVideoTutorialString", &StaticTexts::GetVideoTutorialString},
    {"GetGameLabelString", &StaticTexts::GetGameLabelString},
    {"GetRoundString", &StaticTexts::GetRoundString},
    {"GetSinglePlayerEnemyNameString", &StaticTexts::GetSinglePlayerEnemyNameString},
    {"GetSinglePlayerPlayerNameString", &StaticTexts::GetSinglePlayerPlayerNameString},
    {"GetPointsString", &StaticTexts::GetPointsString},
    {"GetLeaderboardString", &StaticTexts::GetLeaderboardString},
    {"GetCreateMatchString", &StaticTexts::GetCreateMatchString},
    {"GetCreateString", &StaticTexts::GetCreateString},
    {"GetCancelString", &StaticTexts::GetCancelString},
    {"GetExplainingTextString", &StaticTexts::GetExplainingTextString},
    {"GetNewAccountFormTitleString", &StaticTexts::GetNewAccountFormTitleString},
    {"GetUsernameTooLongString", &StaticTexts::GetUsernameTooLongString},
    {"getUsernameAlreadyExistsString", &StaticTexts::getUsernameAlreadyExistsString},
    {"GetSearchPlayerString", &StaticTexts::GetSearchPlayerString},
    {"GetRandomOpponentString", &StaticTexts::GetRandomOpponentString},
    {"GetInviteFriendsString", &StaticTexts::GetInviteFriendsString},
    {"GetMatchesString", &StaticTexts::GetMatchesString},
    {"GetVersusString", &StaticTexts::GetVersusString},
    {"GetSearchString", &StaticTexts::GetSearchString},
    {"getFoundPlayerString", &StaticTexts::getFoundPlayerString},
    {"GetConnectionErrorText", &StaticTexts::GetConnectionErrorText},
    {"GetConnectionErrorOpponentText", &StaticTexts::GetConnectionErrorOpponentText},
    {"GetRematchString", &StaticTexts::GetRematchString},
    {"GetBackToOverviewString", &StaticTexts::GetBackToOverviewString},
    {"GetOverviewString", &StaticTexts::GetOverviewString},
    {"GetRulesString", &StaticTexts::GetRulesString},
    {"GetStatisticsString", &StaticTexts::GetStatisticsString},
    {"GetSendFeedbackString", &StaticTexts::GetSendFeedbackString},
    {"GetObjectiveTitleString", &StaticTexts::GetObjectiveTitleString},
    {"GetObjectiveTextString", &StaticTexts::GetObjectiveTextString},
    {"GetTheCardsTitleString", &StaticTexts::GetTheCardsTitleString},
    {"GetTheCardsTextString", &StaticTexts::GetTheCardsTextString},
    {"GetGameplayTitleString", &StaticTexts::GetGameplayTitleString},
    {"GetGameplayTextString", &StaticTexts::GetGameplayTextString},
    {"GetPlayTitleString", &StaticTexts::GetPlayTitleString},
    {"GetPlayTextString", &StaticTexts::GetPlayTextString},
    {"GetScoresTitleString", &StaticTexts::GetScoresTitleString},
    {"GetScoresTextString", &StaticTexts::GetScoresTextString},
    {"GetZumbraTextString", &StaticTexts::GetZumbraTextString},
    {"GetDirectCardTitleString", &StaticTexts::GetDirectCardTitleString},
    {"GetDirectCardTextString", &StaticTexts::GetDirectCardTextString},
    {"GetPlayCardCombinationTitleString", &StaticTexts::GetPlayCardCombinationTitleString},
    {"GetPlayCardCombinationTextString", &StaticTexts::GetPlayCardCombinationTextString},
    {"GetRateThisAppString", &StaticTexts::GetRateThisAppString},
    {"getResumeString", &StaticTexts::getResumeString},
    {"getNewGameString", &StaticTexts::getNewGameString},
    {"GetGamesString", &StaticTexts::GetGamesString},
    {"GetDefeatsString", &StaticTexts::GetDefeatsString},
    {"GetPercentageOfVictoriesString", &StaticTexts::GetPercentageOfVictoriesString},
    {"GetTimePlayedString", &StaticTexts::GetTimePlayedString},
    {"GetMinTimePlayedString", &StaticTexts::GetMinTimePlayedString},
    {"GetMaxTimePlayedString", &StaticTexts::GetMaxTimePlayedString},
    {"GetAverageTimePlayedString", &StaticTexts::GetAverageTimePlayedString},
    {"GetVictoriesString", &StaticTexts::GetVictoriesString},
    {"getRandomMenuNoPlayerSearchingTextString",
     &StaticTexts::getRandomMenuNoPlayerSearchingTextString},
    {"GetTimeString", &StaticTexts::GetTimeString},
    {"GetSoundOnString", &StaticTexts::GetSoundOnString},
    {"GetSoundOffString", &StaticTexts::GetSoundOffString},
    {"getMovePushNoteMessageString", &StaticTexts::getMovePushNoteMessageString},
    {"getNewGamePushNoteMessageString", &StaticTexts::getNewGamePushNoteMessageString},
    {"GetRecommendString", &StaticTexts::GetRecommendString},
    {"GetRecommendMessageString", &StaticTexts::GetRecommendMessageString},
};

// Walks the rows in order and returns the first whose getter name matches, or null when there is
// none, so callers assert on the result before they use it. The pointer leads into the table's own
// storage and is not a copy, which lets a test read the member and key of the real row.
const TextRow* RowNamed(std::string_view getter) {
    for (const TextRow& row : TextTable::Rows()) {
        if (row.getter == getter) {
            return &row;
        }
    }
    return nullptr;
}

TEST(TextTable, HoldsEveryPlainGetterOnce) {
    std::set<std::string_view> names;
    for (const TextRow& row : TextTable::Rows()) {
        // A set drops duplicates silently, so the comparison below would still pass if a getter
        // had two rows. The result of the insert is what catches the second row.
        EXPECT_TRUE(names.insert(row.getter).second) << row.getter;
    }
    std::set<std::string_view> getterNames;
    for (const NamedGetter& getter : plainGetters) {
        getterNames.insert(getter.name);
    }
    // Equality works in both directions: a row without a listed getter fails just as a listed
    // getter without a row does. A new plain getter therefore needs an entry in the table and one
    // in the list above.
    EXPECT_EQ(names, getterNames);
}

// No table is loaded here, so the getters have to answer from the built-in texts. The expected
// text comes from the row found by name, which means a getter wired to a neighbour's row fails in
// the languages where the two texts differ.
TEST(TextTable, EveryGetterGivesItsOwnNonEmptyTextInEveryLanguage) {
    support::TextsUnderTest subject;
    for (Language language : allLanguages) {
        // The subject's language source reads this field when it is called, so assigning it is
        // enough to switch the language and one StaticTexts serves the whole loop.
        subject.deviceLanguage = std::string(LanguageName(language));
        for (const NamedGetter& getter : plainGetters) {
            SCOPED_TRACE(std::string(getter.name) + " in " + subject.deviceLanguage);
            const TextRow* row = RowNamed(getter.name);
            // An assertion rather than an expectation, because the row is dereferenced below. A
            // missing row ends the whole test here.
            ASSERT_NE(row, nullptr);
            // The parentheses are needed: a call binds tighter than the member pointer operator,
            // while the dot in getter.getter binds tighter still and picks the pointer first.
            const std::string text = (subject.texts.*getter.getter)();
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text, row->Text(language));
        }
    }
}

// A member is the number under which a loaded table can replace a row's text. If two rows had the
// same member, one loaded text would show up in two places, so members must be unique among the
// rows that have one.
TEST(TextTable, NoTwoGettersShareAMember) {
    std::set<LocalizedTextType> members;
    int withoutMember = 0;
    for (const TextRow& row : TextTable::Rows()) {
        if (!row.member) {
            ++withoutMember;
            continue;
        }
        EXPECT_TRUE(members.insert(*row.member).second) << row.getter;
        // Compares addresses, not contents: the lookup by member must lead back to this very row.
        // This also relies on Rows() handing out the same storage on each call.
        EXPECT_EQ(TextTable::RowOfMember(*row.member), &row);
    }
    // The counts fix the split of the table: 16 rows without a member and 64 with one make 80
    // rows. Adding a getter changes one of the two numbers, and giving an existing row a member
    // moves one from the first to the second.
    EXPECT_EQ(withoutMember, 16);
    EXPECT_EQ(members.size(), 64U);
    // These two members exist in the enumeration but belong to no plain getter, so no row may
    // claim them.
    EXPECT_EQ(members.count(LocalizedTextType::QuorvexAdUrl), 0U);
    EXPECT_EQ(members.count(LocalizedTextType::YoutubeVideo), 0U);
}

// The device speaks German while the one loaded table is called "Default", so the test also shows
// that this table serves a language that has no table of its own.
TEST(TextTable, WithTablesEachGetterReadsItsMemberAndTheSixteenStayBuiltIn) {
    support::TextsUnderTest subject;
    subject.deviceLanguage = "German";
    std::vector<std::pair<LocalizedTextType, std::string>> rows;
    // Gives every member a text that names its own number, so a getter reading the wrong member is
    // caught and the failure tells which one it read. The conversion is dereferenced unchecked, so
    // each number below the count must stand for a member.
    for (int number = 0; number < Enums::localizedTextTypeCount; ++number) {
        rows.emplace_back(*Enums::LocalizedTextTypeFromNumber(number),
                          "member " + std::to_string(number));
    }
    ASSERT_TRUE(subject.texts.LoadTables({support::Table("Default", rows)}));
    for (const NamedGetter& getter : plainGetters) {
        SCOPED_TRACE(getter.name);
        const TextRow* row = RowNamed(getter.name);
        ASSERT_NE(row, nullptr);
        // A row with member number 5 must give "member 5". A row without a member cannot be
        // reached by a table and must still give its built-in German text.
        const std::string expected =
            row->member ? "member " + std::to_string(Enums::LocalizedTextTypeNumber(*row->member))
                        : std::string(row->Text(Language::German));
        EXPECT_EQ((subject.texts.*getter.getter)(), expected);
    }
    // With a text loaded for each member, no lookup has a reason to complain, and neither do the
    // getters that stay built in.
    EXPECT_EQ(subject.LogLineCount(), 0U);
}

// One expected text, found by getter name and language. The texts are written out here and not
// taken from the table, so they are an independent record of it.
struct GivenText {
    std::string_view getter;
    Language language;
    std::string_view text;
};

// The comparison is exact, blanks at the ends included: " seconds" starts with one and
// "Multiplayer | " ends with one, and trimming either would fail. The first three groups leave out
// English and cover the five other languages, the rest pin English.
TEST(TextTable, KeepsTheGivenTextsExactly) {
    const GivenText given[] = {
        {"GetSinglePlayerEnemyNameString", Language::German, "Computer"},
        {"GetSinglePlayerEnemyNameString", Language::Portuguese, "Computador"},
        {"GetSinglePlayerEnemyNameString", Language::French, "Ordinateur"},
        {"GetSinglePlayerEnemyNameString", Language::Italian, "Computer"},
        {"GetSinglePlayerEnemyNameString", Language::Spanish, "Computadora"},
        {"GetRematchString", Language::German, "Revanche"},
        {"GetRematchString", Language::Portuguese, "Revanche"},
        {"GetRematchString", Language::French, "Rematch"},
        {"GetRematchString", Language::Italian, "Rivincita"},
        {"GetRematchString", Language::Spanish, "Revanche"},
        {"GetSoundOnString", Language::German, "Ton: an"},
        {"GetSoundOnString", Language::Portuguese, "Som: ligado"},
        {"GetSoundOnString", Language::French, "Son: activé"},
        {"GetSoundOnString", Language::Italian, "Suono: acceso"},
        {"GetSoundOnString", Language::Spanish, "Sonido: encendido"},
        {"GetOverviewString", Language::English, "Multiplayer | "},
        {"GetEndTimeString2", Language::English, " seconds"},
        {"GetRecommendMessageString", Language::English,
         "I've played Zumbra Royal and would like to recommend it. Play the very popular "
         "traditional card game Zumbra with beautiful high-resolution graphics and animations. "
         "Zumbra Royal can be played offline against the computer or online against players from "
         "around the world. "},
        {"GetPlayTextString", Language::English,
         "A play consists in playing a card from your hand, either to capture other cards from the "
         "center of the table or to leave the card there.Cards are captured when the played card "
         "along with any number of cards in the center of the table add up to exactly 15 Points."},
        {"GetScoresTextString", Language::English,
         "There are four points possible in each round. Cards: The player with the most cards wins "
         "this point, when there is no tie. Coins: The player with the most coins wins this point, "
         "when there is no tie. Golden 7: The player with the 7 of coins wins this point. The "
         "7\u2019s: The player with the most cards with the value 7 wins this point, whereas this "
         "point disappears in the case of a tie."},
    };
    support::TextsUnderTest subject;
    for (const GivenText& expected : given) {
        subject.deviceLanguage = std::string(LanguageName(expected.language));
        SCOPED_TRACE(std::string(expected.getter) + " in " + subject.deviceLanguage);
        const TextRow* row = RowNamed(expected.getter);
        ASSERT_NE(row, nullptr);
        // Goes through the row's key instead of the getter, so the lookup by key is tested as
        // well. The getters themselves are compared with their rows in the tests above.
        EXPECT_EQ(subject.texts.Text(row->key), expected.text);
    }
}

}  // namespace
}  // namespace Marrowgate::Helpers
