/*
 * Supplies the members' names for messages from an array laid out in the order of the enum's
 * numbers, so the lookup is a plain index after a range check.
 */
#include "foundation/texts/LocalizedTextType.h"

namespace Marrowgate::Enums {

namespace {

// The position is the member number: names[5] is "SinglePlayerEnemyName", the member numbered 5. A
// new member needs its name at the matching place. The size comes from localizedTextTypeCount, so
// a list that is too short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, localizedTextTypeCount> names{
    "QuorvexAdUrl",
    "FirstTimeDialogMessage",
    "VideoTutorial",
    "GameLabel",
    "Round",
    "SinglePlayerEnemyName",
    "SinglePlayerPlayerName",
    "Points",
    "Create",
    "Cancel",
    "ExplainingText",
    "NewAccountFormTitle",
    "UsernameTooLong",
    "UsernameAlreadyExists",
    "SearchPlayer",
    "RandomOpponent",
    "InviteFriends",
    "Matches",
    "Versus",
    "Search",
    "FoundPlayer",
    "ConnectionError",
    "Rematch",
    "BackToOverview",
    "Overview",
    "YoutubeVideo",
    "Rules",
    "Statistics",
    "SendFeedback",
    "ObjectiveTitle",
    "ObjectiveText",
    "TheCardsTitle",
    "TheCardsText",
    "GameplayTitle",
    "GameplayText",
    "PlayTitle",
    "PlayText",
    "ScoresTitle",
    "ScoresText",
    "ZumbraText",
    "DirectCardTitle",
    "DirectCardText",
    "PlayCardCombinationTitle",
    "PlayCardCombinationText",
    "RateThisApp",
    "Resume",
    "NewGame",
    "Games",
    "Defeats",
    "PercentageOfVictories",
    "TimePlayed",
    "MinTimePlayed",
    "MaxTimePlayed",
    "AverageTimePlayed",
    "Victories",
    "RandomMenuNoPlayerSearchingText",
    "Time",
    "SoundOn",
    "SoundOff",
    "MovePushNoteMessage",
    "NewGamePushNoteMessage",
    "Recommend",
    "RecommendMessage",
    "AdLoadingCounter",
    "DarkModeOn",
    "DarkModeOff",
};

}  // namespace

std::string_view LocalizedTextTypeName(LocalizedTextType type) {
    const int number = LocalizedTextTypeNumber(type);
    // The enum can hold any int through a cast, so a value such as 66 or -1 is possible. It gives
    // "?" instead of an index outside the array.
    if (number < 0 || number >= localizedTextTypeCount) {
        return "?";
    }
    return names[static_cast<std::size_t>(number)];
}

}  // namespace Marrowgate::Enums
