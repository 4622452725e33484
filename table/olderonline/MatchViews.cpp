/*
 * Rebuilds the JSON documents that describe one match to its two players. Within a game, the
 * opponent's view is built first and the move added to it later. Across games, SetNewRound stores
 * a document that AddFirstMoveOfRound later takes apart, so nextRound_ must be set before that
 * call.
 */
#include "table/olderonline/MatchViews.h"

#include <utility>

using platform::Json;
using zumbra::rules::Card;

void MatchViews::SetEnemyGameInfo(const MatchDocumentSource& source) {
    enemyGameInfo_ = matchdocument::OpponentView(source);
}

void MatchViews::SetPlayerGameInfo(const MatchDocumentSource& source) {
    playerGameInfo_ =
        std::make_shared<const Json>(matchdocument::OwnView(source, source.opponentPlayFabId));
}

void MatchViews::AddMoveToEnemyGameInfo(std::span<const Card> scoredCards) {
    matchdocument::Replace(enemyGameInfo_, "move", matchdocument::CardList(scoredCards));
}

void MatchViews::AddFirstMoveOfRound(const MatchDocumentSource& source,
                                     std::span<const Card> selectedCards) {
    const Json& nextRound = *nextRound_;
    // A document that is no object, or lacks the key, yields end() here, so the view starts from
    // an empty object instead of failing.
    const auto held = nextRound.is_object() ? nextRound.find("enemyGameInfo") : nextRound.end();
    Json view = held != nextRound.end() ? *held : Json::object();
    const auto move1 = nextRound.is_object() ? nextRound.find("move1") : nextRound.end();
    matchdocument::Replace(view, "move",
                           move1 != nextRound.end() ? *move1 : matchdocument::CardList({}));
    matchdocument::Replace(view, "nextRound",
                           matchdocument::NextRoundForOpponent(source, nextRound, selectedCards));
    matchdocument::Replace(view, "turn", source.opponentPlayFabId);
    enemyGameInfo_ = std::move(view);
}

void MatchViews::SetNewRound(const MatchDocumentSource& source,
                             std::span<const Card> selectedCards) {
    Json view = matchdocument::OwnView(source, source.playerPlayFabId);
    // The turn is replaced before enemyGameInfo_ is copied into the view; done afterwards, the
    // embedded copy would keep the old turn.
    matchdocument::Replace(enemyGameInfo_, "turn", source.playerPlayFabId);
    view["move1"] = matchdocument::CardList(selectedCards);
    view["enemyGameInfo"] = enemyGameInfo_;
    playerGameInfo_ = std::make_shared<const Json>(std::move(view));
    nextRound_ = playerGameInfo_;
}
