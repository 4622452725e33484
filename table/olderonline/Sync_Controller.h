#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/Json.h"
#include "table/olderonline/MatchViews.h"

class MultiPlayerGame_Controller;

// The older online match's document builder, beside the older online table on the table
// driver's object: it reads the table (its places, deck, played cards, score boards, last
// capturer, identifiers, game and dealer) and keeps the three documents of this device, the own
// view, the opponent's view and the next game's document. Documents are values: a document given
// to two properties is one value copied into both. Without a table it builds nothing.
class Sync_Controller : public engine::Component {
public:
    engine::Handle<MultiPlayerGame_Controller> multiPlayerGame_Controller;

    [[nodiscard]] const platform::Json& PlayerGameInfo() const { return views_.PlayerGameInfo(); }
    [[nodiscard]] const platform::Json& EnemyGameInfo() const { return views_.EnemyGameInfo(); }
    [[nodiscard]] const platform::Json& NextRound() const { return views_.NextRound(); }
    void SetNextRound(platform::Json document) { views_.SetNextRound(std::move(document)); }

    // At the start of this player's turn (and at the table's first decision).
    void SetEnemyGameInfo();
    // After this player's move: the opponent is to move.
    void SetPlayerGameInfo();
    void AddMoveToEnemyGameInfo(std::span<const zumbra::rules::Card> scoredCards);
    void AddFirstMoveOfRound(std::span<const zumbra::rules::Card> selectedCards);
    void SetNewRound(std::span<const zumbra::rules::Card> selectedCards);
    [[nodiscard]] platform::Json GetCardsJSON(const matchdocument::PlacesNames& placesNames) const;
    [[nodiscard]] platform::Json GetScoresJSON(const matchdocument::ScoreNames& scoreNames) const;
    void SetMultiPlayerGame_Controller(engine::Handle<MultiPlayerGame_Controller> table) {
        multiPlayerGame_Controller = table;
    }

private:
    // What the builders read of the table, or none without one (logged).
    [[nodiscard]] std::optional<MatchDocumentSource> Source() const;

    MatchViews views_;
};
