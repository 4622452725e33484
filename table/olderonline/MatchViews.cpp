#include "table/olderonline/MatchViews.h"

#include <utility>

using platform::Json;
using zumbra::rules::Card;

void MatchViews::SetEnemyGameInfo(const MatchDocumentSource& source) {
    enemyGameInfo_ = matchdocument::OpponentView(source);
}

void MatchViews::SetPlayerGameInfo(const MatchDocumentSource& source) {
    playerGameInfo_ = matchdocument::OwnView(source, source.opponentPlayFabId);
}

void MatchViews::AddMoveToEnemyGameInfo(std::span<const Card> scoredCards) {
    matchdocument::Replace(enemyGameInfo_, "move", matchdocument::CardList(scoredCards));
}

void MatchViews::AddFirstMoveOfRound(const MatchDocumentSource& source,
                                     std::span<const Card> selectedCards) {
    Json view = nextRound_.is_object() && nextRound_.contains("enemyGameInfo")
                    ? nextRound_["enemyGameInfo"]
                    : Json::object();
    const auto move1 = nextRound_.is_object() ? nextRound_.find("move1") : nextRound_.end();
    matchdocument::Replace(view, "move",
                           move1 != nextRound_.end() ? *move1 : matchdocument::CardList({}));
    matchdocument::Replace(view, "nextRound",
                           matchdocument::NextRoundForOpponent(source, nextRound_, selectedCards));
    matchdocument::Replace(view, "turn", source.opponentPlayFabId);
    enemyGameInfo_ = std::move(view);
}

void MatchViews::SetNewRound(const MatchDocumentSource& source,
                             std::span<const Card> selectedCards) {
    Json view = matchdocument::OwnView(source, source.playerPlayFabId);
    matchdocument::Replace(enemyGameInfo_, "turn", source.playerPlayFabId);
    view["move1"] = matchdocument::CardList(selectedCards);
    view["enemyGameInfo"] = enemyGameInfo_;
    playerGameInfo_ = view;
    nextRound_ = std::move(view);
}
