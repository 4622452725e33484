#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "table/rules/Card.h"
#include "table/rules/Table.h"

// Reads an older online match document as the table opens it, or a poll answer, and refuses
// anything the table could not play as it stands. A document comes from the other device, so
// nothing in it is trusted: every member the table reads must be there with its type ("turn" and
// "dealer" texts, "iMadeLastMove" a JSON boolean, numbers whole, a number written as a text
// reads too), every card entry names one of the 40 cards, no card appears twice, the five lists
// and both "cardsScore" make 40, the deck holds 30, 24, 18, 12, 6 or 0 cards and the hands differ
// by at most one. A "move" is the text "null" or the opponent's legal move on the document's
// table: its first card in the opponent's hand ("enemyCards"), the others on the board, a capture
// making 15. A "nextRound" is read by the same rules (and carries no "nextRound" of its own); an
// "enemyGameInfo" must be an object beside a "move1" card list. A document without "cards" is a
// finished match and needs only its two whole-number totals. Card lists `[]` and `null` are empty.

struct OpenedMatchDocument {
    bool finished = false;  // no "cards": only the two totals below are read
    // The document's places from its reader's side, its deck (next card first) and scores.
    zumbra::rules::Table table;
    zumbra::rules::CardList playedCards;
    std::string turn;    // quotes removed
    std::string dealer;  // quotes removed
    int game = 1;
    bool iMadeLastMove = false;
    std::optional<zumbra::rules::CardList> move;  // none: absent or the text "null"
    std::optional<platform::Json> nextRound;      // read by the same rules
    std::optional<platform::Json> enemyGameInfo;
    zumbra::rules::CardList move1;  // with "enemyGameInfo"

    int PlayerTotal() const { return table.playerScores.totalScore; }
    int EnemyTotal() const { return table.enemyScores.totalScore; }
};

struct MatchDocumentRead {
    std::optional<OpenedMatchDocument> document;
    std::string error;  // what is wrong, when document is empty
};

MatchDocumentRead ReadMatchDocument(const platform::Json& document);

// A JSON text's value with every double quote removed, as the documents compare texts; none
// when the value is not a text.
std::optional<std::string> DocumentText(const platform::Json& value);

// Why `move` (hand card first) is not a legal move of the opponent on `table`, or none.
std::optional<std::string> OpponentMoveFault(const zumbra::rules::Table& table,
                                             std::span<const zumbra::rules::Card> move);
