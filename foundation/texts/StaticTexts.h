#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/texts/AppConstants.h"
#include "foundation/texts/Language.h"
#include "foundation/texts/LanguageDictionary.h"
#include "foundation/texts/LocalizedTextType.h"
#include "foundation/texts/TextTable.h"

namespace spdlog {
class logger;
}

namespace Marrowgate::Helpers {

// The texts of StaticValues: every caption of both code generations in the device language,
// from the configured language tables once they are loaded, built in otherwise.
//
// The device language is read anew at every call through the language source (the platform's
// name of the device language; "English" until a source is set). Before LoadTables has
// succeeded, a plain getter gives its built-in text in the device language (German, Portuguese,
// French, Italian, Spanish, English for any other name). Afterwards it gives its member's row from
// the table named like the device language, or else from the table "Default"; when neither table
// exists or the chosen table lacks the member, it gives its built-in text and logs one line. The
// sixteen getters without a member of their own always give their built-in texts.
//
// StaticValues derives from this class, so the getters keep their names there. Main thread only.
class StaticTexts {
public:
    using DeviceLanguageSource = std::function<std::string()>;

    StaticTexts();
    StaticTexts(const StaticTexts&) = delete;
    StaticTexts& operator=(const StaticTexts&) = delete;
    ~StaticTexts();

    void SetDeviceLanguageSource(DeviceLanguageSource source);
    void SetLinks(AppLinks links);
    // The build's version setting ("3.0.0"), for the feedback-mail subject.
    void SetBuildVersion(std::string buildVersion);
    // Where the fall-back lines go; spdlog's default logger until set.
    void SetLogger(std::shared_ptr<spdlog::logger> logger);

    // The start step's table loading, done by the first call only (the tables are never
    // reloaded). No tables: logs "Dictionaries aren't defined." and stays on the built-in
    // texts. Two tables of one name: logs the failure and stays on the built-in texts. Otherwise
    // keys every table by its name and switches to the tables. Returns IsInitialized().
    bool LoadTables(std::vector<LanguageDictionary> dictionaries);
    [[nodiscard]] bool IsInitialized() const { return isInitialized_; }

    [[nodiscard]] std::string DeviceLanguageName() const;
    // The built-in language of the device language, and its index for the picture arrays.
    [[nodiscard]] Language CurrentLanguage() const;
    [[nodiscard]] int CurrentLanguageIndex() const { return LanguageIndex(CurrentLanguage()); }

    // The member's row in the table of the device language (or "Default"). Before the tables
    // are loaded, or where the lookup finds nothing, the built-in text of the getter (or link)
    // that owns the member; the latter with one log line.
    [[nodiscard]] std::string GetLocalizedText(Enums::LocalizedTextType type) const;
    // The rule of every plain getter, for the getter of key.
    [[nodiscard]] std::string Text(TextKey key) const;

    [[nodiscard]] const std::string& AndroidStoreLink() const { return links_.androidStoreLink; }
    [[nodiscard]] const std::string& IOSStoreLink() const { return links_.iosStoreLink; }
    [[nodiscard]] static std::string_view VersionString() { return AppConstants::VersionString; }
    // "OK" in every language, never from a table.
    [[nodiscard]] static std::string GetOKString() { return "OK"; }
    // "Zumbra" in every language, never from a table.
    [[nodiscard]] static std::string GetZumbraTitleString() { return "Zumbra"; }
    // "Zumbra%20Royal%20" + the percent-encoded build version; never from a table.
    [[nodiscard]] std::string GetZumbraRoyalFeedbackForEmailString() const;
    // Member 0 with tables; the house-advert picture address without.
    [[nodiscard]] std::string GetQuorvexAdUrl() const;
    // Member 25 with tables; the tutorial video of the device language without.
    [[nodiscard]] std::string GetYoutubeVideoLink() const;
    // The invitation with the player's display name; never from a table.
    [[nodiscard]] std::string getInviteMessageString(std::string_view name) const;
    // The review and recommendation questions with the number of matches played (the statistics
    // record's "amountOfGames"; 0 when the record is missing or unreadable); never from a table.
    [[nodiscard]] std::string GetReviewDialogMessageString(int amountOfGames) const;
    [[nodiscard]] std::string GetReviewDialogRecommendMessageString(int amountOfGames) const;

    [[nodiscard]] std::string GetAdCounterPanelMainText() const {
        return Text(TextKey::GetAdCounterPanelMainText);
    }
    [[nodiscard]] std::string GetDarkModeONString() const {
        return Text(TextKey::GetDarkModeONString);
    }
    [[nodiscard]] std::string GetDarkModeOffString() const {
        return Text(TextKey::GetDarkModeOffString);
    }
    [[nodiscard]] std::string GetSelectFlagString() const {
        return Text(TextKey::GetSelectFlagString);
    }
    [[nodiscard]] std::string GetUsernameInUseString() const {
        return Text(TextKey::GetUsernameInUseString);
    }
    [[nodiscard]] std::string GetCreateUserString() const {
        return Text(TextKey::GetCreateUserString);
    }
    [[nodiscard]] std::string GetSignOutTitleString() const {
        return Text(TextKey::GetSignOutTitleString);
    }
    [[nodiscard]] std::string GetEmailFormatString() const {
        return Text(TextKey::GetEmailFormatString);
    }
    [[nodiscard]] std::string GetShortPasswordString() const {
        return Text(TextKey::GetShortPasswordString);
    }
    [[nodiscard]] std::string GetSignOutString() const { return Text(TextKey::GetSignOutString); }
    [[nodiscard]] std::string GetEndTimeString2() const { return Text(TextKey::GetEndTimeString2); }
    [[nodiscard]] std::string GetEndTimeString1() const { return Text(TextKey::GetEndTimeString1); }
    [[nodiscard]] std::string GetSubmitString() const { return Text(TextKey::GetSubmitString); }
    [[nodiscard]] std::string GetForgotString() const { return Text(TextKey::GetForgotString); }
    [[nodiscard]] std::string GetSignUpString() const { return Text(TextKey::GetSignUpString); }
    [[nodiscard]] std::string GetLoginString() const { return Text(TextKey::GetLoginString); }
    [[nodiscard]] std::string GetFirstTimeDialogMessageString() const {
        return Text(TextKey::GetFirstTimeDialogMessageString);
    }
    [[nodiscard]] std::string GetVideoTutorialString() const {
        return Text(TextKey::GetVideoTutorialString);
    }
    [[nodiscard]] std::string GetGameLabelString() const {
        return Text(TextKey::GetGameLabelString);
    }
    [[nodiscard]] std::string GetRoundString() const { return Text(TextKey::GetRoundString); }
    [[nodiscard]] std::string GetSinglePlayerEnemyNameString() const {
        return Text(TextKey::GetSinglePlayerEnemyNameString);
    }
    [[nodiscard]] std::string GetSinglePlayerPlayerNameString() const {
        return Text(TextKey::GetSinglePlayerPlayerNameString);
    }
    [[nodiscard]] std::string GetPointsString() const { return Text(TextKey::GetPointsString); }
    [[nodiscard]] std::string GetLeaderboardString() const {
        return Text(TextKey::GetLeaderboardString);
    }
    [[nodiscard]] std::string GetCreateMatchString() const {
        return Text(TextKey::GetCreateMatchString);
    }
    [[nodiscard]] std::string GetCreateString() const { return Text(TextKey::GetCreateString); }
    [[nodiscard]] std::string GetCancelString() const { return Text(TextKey::GetCancelString); }
    [[nodiscard]] std::string GetExplainingTextString() const {
        return Text(TextKey::GetExplainingTextString);
    }
    [[nodiscard]] std::string GetNewAccountFormTitleString() const {
        return Text(TextKey::GetNewAccountFormTitleString);
    }
    [[nodiscard]] std::string GetUsernameTooLongString() const {
        return Text(TextKey::GetUsernameTooLongString);
    }
    [[nodiscard]] std::string getUsernameAlreadyExistsString() const {
        return Text(TextKey::GetUsernameAlreadyExistsString);
    }
    [[nodiscard]] std::string GetSearchPlayerString() const {
        return Text(TextKey::GetSearchPlayerString);
    }
    [[nodiscard]] std::string GetRandomOpponentString() const {
        return Text(TextKey::GetRandomOpponentString);
    }
    [[nodiscard]] std::string GetInviteFriendsString() const {
        return Text(TextKey::GetInviteFriendsString);
    }
    [[nodiscard]] std::string GetMatchesString() const { return Text(TextKey::GetMatchesString); }
    [[nodiscard]] std::string GetVersusString() const { return Text(TextKey::GetVersusString); }
    [[nodiscard]] std::string GetSearchString() const { return Text(TextKey::GetSearchString); }
    [[nodiscard]] std::string getFoundPlayerString() const {
        return Text(TextKey::GetFoundPlayerString);
    }
    [[nodiscard]] std::string GetConnectionErrorText() const {
        return Text(TextKey::GetConnectionErrorText);
    }
    [[nodiscard]] std::string GetConnectionErrorOpponentText() const {
        return Text(TextKey::GetConnectionErrorOpponentText);
    }
    [[nodiscard]] std::string GetRematchString() const { return Text(TextKey::GetRematchString); }
    [[nodiscard]] std::string GetBackToOverviewString() const {
        return Text(TextKey::GetBackToOverviewString);
    }
    [[nodiscard]] std::string GetOverviewString() const { return Text(TextKey::GetOverviewString); }
    [[nodiscard]] std::string GetRulesString() const { return Text(TextKey::GetRulesString); }
    [[nodiscard]] std::string GetStatisticsString() const {
        return Text(TextKey::GetStatisticsString);
    }
    [[nodiscard]] std::string GetSendFeedbackString() const {
        return Text(TextKey::GetSendFeedbackString);
    }
    [[nodiscard]] std::string GetObjectiveTitleString() const {
        return Text(TextKey::GetObjectiveTitleString);
    }
    [[nodiscard]] std::string GetObjectiveTextString() const {
        return Text(TextKey::GetObjectiveTextString);
    }
    [[nodiscard]] std::string GetTheCardsTitleString() const {
        return Text(TextKey::GetTheCardsTitleString);
    }
    [[nodiscard]] std::string GetTheCardsTextString() const {
        return Text(TextKey::GetTheCardsTextString);
    }
    [[nodiscard]] std::string GetGameplayTitleString() const {
        return Text(TextKey::GetGameplayTitleString);
    }
    [[nodiscard]] std::string GetGameplayTextString() const {
        return Text(TextKey::GetGameplayTextString);
    }
    [[nodiscard]] std::string GetPlayTitleString() const {
        return Text(TextKey::GetPlayTitleString);
    }
    [[nodiscard]] std::string GetPlayTextString() const { return Text(TextKey::GetPlayTextString); }
    [[nodiscard]] std::string GetScoresTitleString() const {
        return Text(TextKey::GetScoresTitleString);
    }
    [[nodiscard]] std::string GetScoresTextString() const {
        return Text(TextKey::GetScoresTextString);
    }
    [[nodiscard]] std::string GetZumbraTextString() const {
        return Text(TextKey::GetZumbraTextString);
    }
    [[nodiscard]] std::string GetDirectCardTitleString() const {
        return Text(TextKey::GetDirectCardTitleString);
    }
    [[nodiscard]] std::string GetDirectCardTextString() const {
        return Text(TextKey::GetDirectCardTextString);
    }
    [[nodiscard]] std::string GetPlayCardCombinationTitleString() const {
        return Text(TextKey::GetPlayCardCombinationTitleString);
    }
    [[nodiscard]] std::string GetPlayCardCombinationTextString() const {
        return Text(TextKey::GetPlayCardCombinationTextString);
    }
    [[nodiscard]] std::string GetRateThisAppString() const {
        return Text(TextKey::GetRateThisAppString);
    }
    [[nodiscard]] std::string getResumeString() const { return Text(TextKey::GetResumeString); }
    [[nodiscard]] std::string getNewGameString() const { return Text(TextKey::GetNewGameString); }
    [[nodiscard]] std::string GetGamesString() const { return Text(TextKey::GetGamesString); }
    [[nodiscard]] std::string GetDefeatsString() const { return Text(TextKey::GetDefeatsString); }
    [[nodiscard]] std::string GetPercentageOfVictoriesString() const {
        return Text(TextKey::GetPercentageOfVictoriesString);
    }
    [[nodiscard]] std::string GetTimePlayedString() const {
        return Text(TextKey::GetTimePlayedString);
    }
    [[nodiscard]] std::string GetMinTimePlayedString() const {
        return Text(TextKey::GetMinTimePlayedString);
    }
    [[nodiscard]] std::string GetMaxTimePlayedString() const {
        return Text(TextKey::GetMaxTimePlayedString);
    }
    [[nodiscard]] std::string GetAverageTimePlayedString() const {
        return Text(TextKey::GetAverageTimePlayedString);
    }
    [[nodiscard]] std::string GetVictoriesString() const {
        return Text(TextKey::GetVictoriesString);
    }
    [[nodiscard]] std::string getRandomMenuNoPlayerSearchingTextString() const {
        return Text(TextKey::GetRandomMenuNoPlayerSearchingTextString);
    }
    [[nodiscard]] std::string GetTimeString() const { return Text(TextKey::GetTimeString); }
    [[nodiscard]] std::string GetSoundOnString() const { return Text(TextKey::GetSoundOnString); }
    [[nodiscard]] std::string GetSoundOffString() const { return Text(TextKey::GetSoundOffString); }
    [[nodiscard]] std::string getMovePushNoteMessageString() const {
        return Text(TextKey::GetMovePushNoteMessageString);
    }
    [[nodiscard]] std::string getNewGamePushNoteMessageString() const {
        return Text(TextKey::GetNewGamePushNoteMessageString);
    }
    [[nodiscard]] std::string GetRecommendString() const {
        return Text(TextKey::GetRecommendString);
    }
    [[nodiscard]] std::string GetRecommendMessageString() const {
        return Text(TextKey::GetRecommendMessageString);
    }

private:
    [[nodiscard]] const LanguageDictionary* ChosenTable(const std::string& deviceLanguage) const;
    [[nodiscard]] std::string BuiltInText(Enums::LocalizedTextType type, Language language) const;
    void LogFallback(std::string_view what, const std::string& deviceLanguage,
                     std::string_view reason) const;

    DeviceLanguageSource deviceLanguage_;
    AppLinks links_;
    std::string buildVersion_;
    std::shared_ptr<spdlog::logger> logger_;
    std::vector<LanguageDictionary> dictionaries_;
    std::unordered_map<std::string, std::size_t> languageDictionary_;
    bool loadAttempted_ = false;
    bool isInitialized_ = false;
};

}  // namespace Marrowgate::Helpers
