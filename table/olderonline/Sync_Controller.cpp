/*
 * Reads the table afresh through Source() and passes the result either to views_, which keeps the
 * documents between calls, or straight to the matchdocument builders. With no table, the updates
 * that need one leave views_ as it was, and the JSON getters still return a value.
 */
#include "table/olderonline/Sync_Controller.h"

#include "engine/Runtime.h"
#include "table/olderonline/MultiPlayerGame_Controller.h"

std::optional<MatchDocumentSource> Sync_Controller::Source() const {
    const MultiPlayerGame_Controller* table = multiPlayerGame_Controller.Get();
    if (table == nullptr) {
        GetRuntime().Log().Error("Older online documents: no table to read; nothing built");
        return std::nullopt;
    }
    return table->DocumentSource();
}

void Sync_Controller::SetEnemyGameInfo() {
    if (const auto source = Source()) {
        views_.SetEnemyGameInfo(*source);
    }
}

void Sync_Controller::SetPlayerGameInfo() {
    if (const auto source = Source()) {
        views_.SetPlayerGameInfo(*source);
    }
}

// Needs no Source(): only the cards are passed on, so a missing table does not stop this update.
void Sync_Controller::AddMoveToEnemyGameInfo(std::span<const zumbra::rules::Card> scoredCards) {
    views_.AddMoveToEnemyGameInfo(scoredCards);
}

void Sync_Controller::AddFirstMoveOfRound(std::span<const zumbra::rules::Card> selectedCards) {
    if (const auto source = Source()) {
        views_.AddFirstMoveOfRound(*source, selectedCards);
    }
}

void Sync_Controller::SetNewRound(std::span<const zumbra::rules::Card> selectedCards) {
    if (const auto source = Source()) {
        views_.SetNewRound(*source, selectedCards);
    }
}

platform::Json Sync_Controller::GetCardsJSON(const matchdocument::PlacesNames& placesNames) const {
    const auto source = Source();
    // Without a table the caller still gets a JSON object, just an empty one, not a null value.
    return source ? matchdocument::CardsObject(*source, placesNames) : platform::Json::object();
}

platform::Json Sync_Controller::GetScoresJSON(const matchdocument::ScoreNames& scoreNames) const {
    const auto source = Source();
    return source ? matchdocument::ScoresObject(*source, scoreNames) : platform::Json::object();
}
