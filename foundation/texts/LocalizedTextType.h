#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Marrowgate::Enums {

// The row keys of the language tables. Tables store members by these numbers, so the numbers
// are part of the table format and never change.
enum class LocalizedTextType : int {
    QuorvexAdUrl = 0,
    FirstTimeDialogMessage = 1,
    VideoTutorial = 2,
    GameLabel = 3,
    Round = 4,
    SinglePlayerEnemyName = 5,
    SinglePlayerPlayerName = 6,
    Points = 7,
    Create = 8,
    Cancel = 9,
    ExplainingText = 10,
    NewAccountFormTitle = 11,
    UsernameTooLong = 12,
    UsernameAlreadyExists = 13,
    SearchPlayer = 14,
    RandomOpponent = 15,
    InviteFriends = 16,
    Matches = 17,
    Versus = 18,
    Search = 19,
    FoundPlayer = 20,
    ConnectionError = 21,
    Rematch = 22,
    BackToOverview = 23,
    Overview = 24,
    YoutubeVideo = 25,
    Rules = 26,
    Statistics = 27,
    SendFeedback = 28,
    ObjectiveTitle = 29,
    ObjectiveText = 30,
    TheCardsTitle = 31,
    TheCardsText = 32,
    GameplayTitle = 33,
    GameplayText = 34,
    PlayTitle = 35,
    PlayText = 36,
    ScoresTitle = 37,
    ScoresText = 38,
    ZumbraText = 39,
    DirectCardTitle = 40,
    DirectCardText = 41,
    PlayCardCombinationTitle = 42,
    PlayCardCombinationText = 43,
    RateThisApp = 44,
    Resume = 45,
    NewGame = 46,
    Games = 47,
    Defeats = 48,
    PercentageOfVictories = 49,
    TimePlayed = 50,
    MinTimePlayed = 51,
    MaxTimePlayed = 52,
    AverageTimePlayed = 53,
    Victories = 54,
    RandomMenuNoPlayerSearchingText = 55,
    Time = 56,
    SoundOn = 57,
    SoundOff = 58,
    MovePushNoteMessage = 59,
    NewGamePushNoteMessage = 60,
    Recommend = 61,
    RecommendMessage = 62,
    AdLoadingCounter = 63,
    DarkModeOn = 64,
    DarkModeOff = 65,
};

inline constexpr int localizedTextTypeCount = 66;

// The member with this number, or none outside 0..65.
[[nodiscard]] constexpr std::optional<LocalizedTextType> LocalizedTextTypeFromNumber(
    std::int64_t number) {
    if (number < 0 || number >= localizedTextTypeCount) {
        return std::nullopt;
    }
    return static_cast<LocalizedTextType>(number);
}

[[nodiscard]] constexpr int LocalizedTextTypeNumber(LocalizedTextType type) {
    return static_cast<int>(type);
}

// The member's name as written above ("DarkModeOff"), for log lines.
[[nodiscard]] std::string_view LocalizedTextTypeName(LocalizedTextType type);

}  // namespace Marrowgate::Enums
