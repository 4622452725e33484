#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "table/rules/Card.h"
#include "table/rules/Scoring.h"
#include "table/rules/Table.h"

// The older online match documents: JSON objects whose members keep the order they were added
// in (a replaced member is removed and added again, so it moves to the end). Each side keeps its
// own view of a match and writes the other's view for the other device, which replays the move
// in it and goes on from there.
//
// Cards are written {"value", "category"} and scores with "sevenCoinScore": these are not the
// keys of the saved single-player match, and stored documents depend on them. A pile without
// cards is written as an empty list.

// What the builders read of the table, from this player's side.
struct MatchDocumentSource {
    zumbra::rules::CardList playerCards;  // place 0
    zumbra::rules::CardList boardCards;   // place 1
    zumbra::rules::CardList enemyCards;   // place 2
    zumbra::rules::CardList deckCards;    // next card first
    zumbra::rules::CardList playedCards;
    zumbra::rules::ScoreCounters playerScores;
    zumbra::rules::ScoreCounters enemyScores;
    bool iMadeLastMove = false;
    std::string playerPlayFabId;
    std::string opponentPlayFabId;
    std::string dealerPlayFabId;
    int game = 1;
};

// A source holding `table`'s piles and scores, the rest at its defaults.
[[nodiscard]] MatchDocumentSource SourceOfTable(const zumbra::rules::Table& table);

namespace matchdocument {

// The names of the three places in a cards object, and of the two sides in a scores object, in
// the order the builders write them.
using PlacesNames = std::array<std::string_view, 3>;
using ScoreNames = std::array<std::string_view, 2>;
inline constexpr PlacesNames ownPlaces{"playerCards", "boardCards", "enemyCards"};
inline constexpr PlacesNames opponentPlaces{"enemyCards", "boardCards", "playerCards"};
inline constexpr ScoreNames ownScores{"playerScores", "enemyScores"};
inline constexpr ScoreNames opponentScores{"enemyScores", "playerScores"};

platform::Json CardObject(zumbra::rules::Card card);
platform::Json CardList(std::span<const zumbra::rules::Card> cards);
platform::Json ScoreBlock(const zumbra::rules::ScoreCounters& scores);

// The places under `placesNames`, then "deckCards" and "playedCards".
platform::Json CardsObject(const MatchDocumentSource& source, const PlacesNames& placesNames);
// Place 0's score block under scoreNames[0], place 2's under scoreNames[1].
platform::Json ScoresObject(const MatchDocumentSource& source, const ScoreNames& scoreNames);

// This player's view, "turn" as given (the opponent after a move, this player in a new game's
// deal), "move" the text "null".
platform::Json OwnView(const MatchDocumentSource& source, std::string_view turn);
// The opponent's view, without "move" (appended once this player has moved).
platform::Json OpponentView(const MatchDocumentSource& source);

// The "nextRound" of a first move of a game: the new game's deal as the opponent will open it,
// built from this player's new-game own view `nextRound` and the move.
platform::Json NextRoundForOpponent(const MatchDocumentSource& source,
                                    const platform::Json& nextRound,
                                    std::span<const zumbra::rules::Card> move);

// The document of a finished match, from this player's side.
platform::Json ResultDocument(std::string_view opponentPlayFabId, int playerTotal,
                              int opponentTotal);

// Sets `member` on `document`, moving it to the end when it was there already.
void Replace(platform::Json& document, std::string_view member, platform::Json value);

}  // namespace matchdocument
