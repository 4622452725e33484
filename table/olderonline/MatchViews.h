#pragma once

#include <memory>
#include <span>

#include "platform/Json.h"
#include "table/olderonline/MatchDocument.h"

// The documents one device keeps of an older online match, and the steps that rebuild them as
// the match goes on: its own view, the view it writes for the opponent, and the next game's
// document (the one this device dealt last, or the opened one). Every document is a value: the
// own view and the next game's document are never changed once built, so one value given to
// both is held by both without a copy.
class MatchViews {
public:
    const platform::Json& PlayerGameInfo() const { return *playerGameInfo_; }
    const platform::Json& EnemyGameInfo() const { return enemyGameInfo_; }
    const platform::Json& NextRound() const { return *nextRound_; }
    void SetNextRound(platform::Json document) {
        nextRound_ = std::make_shared<const platform::Json>(std::move(document));
    }

    // A fresh opponent's view, at the start of this player's turn.
    void SetEnemyGameInfo(const MatchDocumentSource& source);
    // A fresh own view after this player's move: the opponent is to move.
    void SetPlayerGameInfo(const MatchDocumentSource& source);
    // Appends this player's move (the hand card first for a capture) to the opponent's view.
    void AddMoveToEnemyGameInfo(std::span<const zumbra::rules::Card> scoredCards);
    // The opponent's view of a new game's first move: the view kept in the next game's document,
    // with the move that ended the previous game, the new game's deal and this move.
    void AddFirstMoveOfRound(const MatchDocumentSource& source,
                             std::span<const zumbra::rules::Card> selectedCards);
    // The new game's own view that this player dealt (it is to move): own view and next game's
    // document, carrying the move that ended the previous game and the opponent's view.
    void SetNewRound(const MatchDocumentSource& source,
                     std::span<const zumbra::rules::Card> selectedCards);

private:
    std::shared_ptr<const platform::Json> playerGameInfo_ =
        std::make_shared<const platform::Json>(platform::Json::object());
    platform::Json enemyGameInfo_ = platform::Json::object();
    std::shared_ptr<const platform::Json> nextRound_ = playerGameInfo_;
};
