/*
 * Builds the fixed inputs of the older online benchmarks: one position dealt from card numbers 0
 * to 33 in order, and a list of games made from it. GameList reuses a single source and changes
 * its opponent and turn text for each element.
 */
#include "bench/olderonline/OlderGameList.h"

#include <string>

namespace olderbench {

using zumbra::rules::Card;

MatchDocumentSource MidGame() {
    MatchDocumentSource source;
    for (int n = 0; n < 34; ++n) {
        auto& pile = n < 3    ? source.playerCards
                     : n < 7  ? source.boardCards
                     : n < 10 ? source.enemyCards
                              : source.deckCards;
        pile.push_back(Card::At(n));
    }
    source.playerScores.cardsScore = 4;
    source.enemyScores.cardsScore = 2;
    source.playerPlayFabId = kPlayer;
    source.opponentPlayFabId = "OPPONENT01234567";
    source.dealerPlayFabId = source.playerPlayFabId;
    source.game = 3;
    return source;
}

platform::Json GameList(int count, int game) {
    MatchDocumentSource source = MidGame();
    source.game = game;
    platform::Json games = platform::Json::array();
    for (int k = 0; k < count; ++k) {
        source.opponentPlayFabId = "OPPONENT" + std::to_string(k);
        const char* turn = k % 3 == 0 ? kPlayer : k % 3 == 1 ? "OTHER" : "null";
        platform::Json document = matchdocument::OwnView(source, turn);
        // Finished games have k = 2, 5, 8 and so on, whose parity alternates: won is true, false,
        // true.
        if (k % 3 == 2) {
            document["won"] = k % 2 == 0;
        }
        games.push_back({{"Value", platform::ToJsonText(document)}});
    }
    return games;
}

}  // namespace olderbench
