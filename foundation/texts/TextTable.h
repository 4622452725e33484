#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/texts/Language.h"
#include "foundation/texts/LocalizedTextType.h"

namespace Marrowgate::Helpers {

// One key per plain text getter of StaticValues, named after the getter (with a capital first
// letter: getResumeString has the key GetResumeString).
enum class TextKey : int {
    GetAdCounterPanelMainText,
    GetDarkModeONString,
    GetDarkModeOffString,
    GetSelectFlagString,
    GetUsernameInUseString,
    GetCreateUserString,
    GetSignOutTitleString,
    GetEmailFormatString,
    GetShortPasswordString,
    GetSignOutString,
    GetEndTimeString2,
    GetEndTimeString1,
    GetSubmitString,
    GetForgotString,
    GetSignUpString,
    GetLoginString,
    GetFirstTimeDialogMessageString,
    GetVideoTutorialString,
    GetGameLabelString,
    GetRoundString,
    GetSinglePlayerEnemyNameString,
    GetSinglePlayerPlayerNameString,
    GetPointsString,
    GetLeaderboardString,
    GetCreateMatchString,
    GetCreateString,
    GetCancelString,
    GetExplainingTextString,
    GetNewAccountFormTitleString,
    GetUsernameTooLongString,
    GetUsernameAlreadyExistsString,
    GetSearchPlayerString,
    GetRandomOpponentString,
    GetInviteFriendsString,
    GetMatchesString,
    GetVersusString,
    GetSearchString,
    GetFoundPlayerString,
    GetConnectionErrorText,
    GetConnectionErrorOpponentText,
    GetRematchString,
    GetBackToOverviewString,
    GetOverviewString,
    GetRulesString,
    GetStatisticsString,
    GetSendFeedbackString,
    GetObjectiveTitleString,
    GetObjectiveTextString,
    GetTheCardsTitleString,
    GetTheCardsTextString,
    GetGameplayTitleString,
    GetGameplayTextString,
    GetPlayTitleString,
    GetPlayTextString,
    GetScoresTitleString,
    GetScoresTextString,
    GetZumbraTextString,
    GetDirectCardTitleString,
    GetDirectCardTextString,
    GetPlayCardCombinationTitleString,
    GetPlayCardCombinationTextString,
    GetRateThisAppString,
    GetResumeString,
    GetNewGameString,
    GetGamesString,
    GetDefeatsString,
    GetPercentageOfVictoriesString,
    GetTimePlayedString,
    GetMinTimePlayedString,
    GetMaxTimePlayedString,
    GetAverageTimePlayedString,
    GetVictoriesString,
    GetRandomMenuNoPlayerSearchingTextString,
    GetTimeString,
    GetSoundOnString,
    GetSoundOffString,
    GetMovePushNoteMessageString,
    GetNewGamePushNoteMessageString,
    GetRecommendString,
    GetRecommendMessageString,
};

inline constexpr int textKeyCount = 80;

// One plain text: the getter that shows it, the table member it reads while language tables are
// loaded (none for the getters without a member of their own, which always give their built-in
// text) and its built-in text in each language, indexed by language index.
struct TextRow {
    TextKey key;
    std::string_view getter;
    std::optional<Enums::LocalizedTextType> member;
    std::array<std::string_view, languageCount> texts;

    [[nodiscard]] constexpr std::string_view Text(Language language) const {
        return texts[static_cast<std::size_t>(LanguageIndex(language))];
    }
};

// The app's vocabulary: every plain text getter with its member and its six built-in texts.
// Invariants (checked when the table is built): rows are in TextKey order, one per key; no two
// rows read the same member; members 0 (QuorvexAdUrl) and 25 (YoutubeVideo) belong to the link
// getters and appear in no row; every text is non-empty.
class TextTable {
public:
    TextTable() = delete;

    [[nodiscard]] static std::span<const TextRow> Rows();
    [[nodiscard]] static const TextRow& Row(TextKey key);
    // The row that reads this member, or none for the two link members.
    [[nodiscard]] static const TextRow* RowOfMember(Enums::LocalizedTextType member);
};

}  // namespace Marrowgate::Helpers
