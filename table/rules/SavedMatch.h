#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/rules/Table.h"

namespace zumbra::rules {

// The saved single-player match (the preference "singlePlayer"), written after every move and
// read when the table resumes. Members, in this order:
//   "turn", then "finished": true (a finished match) or "playerCards", "boardCards",
//   "enemyCards", "deckCards" (card entries {"category", "value"}, pile order, the deck's next
//   card first), then "playerScores" and "enemyScores" ({"totalScore", "zumbraScore",
//   "coinSevenScore", "sevenScore", "coinScore", "cardsScore"}), "game", "lastCapturer" (true:
//   the player made the most recent capture) and "secondsPlayed", which the match clock keeps last.
//
// ReadSavedMatch accepts a save only when it can be resumed as it stands: every entry names one
// of the 40 cards, no card appears twice, the four lists plus both "cardsScore" make 40, the deck
// holds 30, 24, 18, 12, 6 or 0 cards, the hands differ by at most one and then "turn" names the
// larger, "turn" names an empty hand only when both are empty, a finished save has no lists, and
// every number parses as a whole number ("turn" and "lastCapturer" as booleans; a member written
// as text is read from its text). Every counter lies within what play can reach: "cardsScore"
// 0-40, "coinScore" 0-10, "sevenScore" 0-4, "coinSevenScore" 0-1, each of these summed over both
// sides no more than that, "zumbraScore" 0-20, "totalScore" 0-1000, "game" 1-1000,
// "secondsPlayed" 0-10^7. An older save without "lastCapturer" reads as the computer. Anything
// else is an error that says what is wrong; the caller deletes the save.

struct MatchState {
    Table table;            // lastCapturer: Player when "lastCapturer" is true, else Opponent
    bool turn = false;      // true: the player is the next to move
    bool finished = false;  // a finished save holds no card lists
    int game = 1;
    int secondsPlayed = 0;

    friend bool operator==(const MatchState&, const MatchState&) = default;
};

std::string WriteSavedMatch(const MatchState& match);

// What makes a match state one that ReadSavedMatch refuses (the checks after parsing), or nullopt.
std::optional<std::string> FaultOf(const MatchState& match);

struct SavedMatchRead {
    std::optional<MatchState> match;
    std::string error;  // set when match is empty
};
SavedMatchRead ReadSavedMatch(std::string_view text);

// The "turn" to write: the side that moves next (the opener, right after a deal). While the table
// has not yet made its first turn decision (`init`), `myTurn` already names that side; after it,
// every save follows a move of the side `myTurn` still names. Write this as it is: no inverting of
// myTurn around the save.
constexpr bool SavedTurn(bool myTurn, bool init) noexcept {
    return init ? myTurn : !myTurn;
}

// The match clock's tick: the save with "secondsPlayed" replaced (removed and added again, so it
// stays last), or nullopt when the text is not a JSON object (the caller leaves it alone).
std::optional<std::string> ReplaceSecondsPlayed(std::string_view text, int secondsPlayed);

}  // namespace zumbra::rules
