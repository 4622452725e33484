/*
 * Builds the JSON documents that carry an older online match between two devices. SourceOfTable
 * copies piles and scores into a source, its caller adds the ids and flags, and the view builders
 * compose the rest from the card and score helpers. The opponent's documents hold the same data
 * with the sides' names exchanged, so each device reads itself as the player.
 */
#include "table/olderonline/MatchDocument.h"

#include <utility>

// Leaves playedCards empty and the ids blank. The reader counts played cards towards its 40, so a
// caller that has some must add them before building a view.
MatchDocumentSource SourceOfTable(const zumbra::rules::Table& table) {
    MatchDocumentSource source;
    source.playerCards = table.playerCards;
    source.boardCards = table.boardCards;
    source.enemyCards = table.enemyCards;
    source.deckCards = table.deckCards;
    source.playerScores = table.playerScores;
    source.enemyScores = table.enemyScores;
    return source;
}

namespace matchdocument {

using platform::Json;
using zumbra::rules::Card;

Json CardObject(Card card) {
    Json object = Json::object();
    object["value"] = card.Value();
    object["category"] = card.Category();
    return object;
}

Json CardList(std::span<const Card> cards) {
    // An explicit array, so that an empty pile comes out as [] and not as the null of a default
    // value.
    Json list = Json::array();
    for (const Card card : cards) {
        list.push_back(CardObject(card));
    }
    return list;
}

Json ScoreBlock(const zumbra::rules::ScoreCounters& scores) {
    Json block = Json::object();
    block["totalScore"] = scores.totalScore;
    block["zumbraScore"] = scores.zumbraScore;
    block["cardsScore"] = scores.cardsScore;
    block["sevenScore"] = scores.sevenScore;
    block["coinScore"] = scores.coinScore;
    // Key and field order their words differently; the reader asks for exactly this key and
    // refuses a block without it.
    block["sevenCoinScore"] = scores.coinSevenScore;
    return block;
}

Json CardsObject(const MatchDocumentSource& source, const PlacesNames& placesNames) {
    Json cards = Json::object();
    // Index 0 is this player's hand whatever its name: with opponentPlaces the same cards go under
    // "enemyCards".
    cards[std::string(placesNames[0])] = CardList(source.playerCards);
    cards[std::string(placesNames[1])] = CardList(source.boardCards);
    cards[std::string(placesNames[2])] = CardList(source.enemyCards);
    cards["deckCards"] = CardList(source.deckCards);
    cards["playedCards"] = CardList(source.playedCards);
    return cards;
}

Json ScoresObject(const MatchDocumentSource& source, const ScoreNames& scoreNames) {
    Json scores = Json::object();
    scores[std::string(scoreNames[0])] = ScoreBlock(source.playerScores);
    scores[std::string(scoreNames[1])] = ScoreBlock(source.enemyScores);
    return scores;
}

Json OwnView(const MatchDocumentSource& source, std::string_view turn) {
    Json view = Json::object();
    view["opponent"] = source.opponentPlayFabId;
    view["turn"] = std::string(turn);
    view["dealer"] = source.dealerPlayFabId;
    view["game"] = source.game;
    view["iMadeLastMove"] = source.iMadeLastMove;
    view["cards"] = CardsObject(source, ownPlaces);
    view["scores"] = ScoresObject(source, ownScores);
    // The text, not a JSON null: the reader would take a null as an empty card list and refuse it
    // as a move without cards.
    view["move"] = "null";
    return view;
}

Json OpponentView(const MatchDocumentSource& source) {
    Json view = Json::object();
    view["opponent"] = source.playerPlayFabId;
    view["turn"] = source.opponentPlayFabId;
    view["dealer"] = source.dealerPlayFabId;
    view["game"] = source.game;
    view["iMadeLastMove"] = !source.iMadeLastMove;
    view["cards"] = CardsObject(source, opponentPlaces);
    view["scores"] = ScoresObject(source, opponentScores);
    return view;
}

namespace {

// A member of a member of the new-game view, or null when the view lacks it (a view built here
// always has it).
Json MemberOf(const Json& document, std::string_view group, std::string_view member) {
    const auto outer = document.find(std::string(group));
    // A gap becomes null, which the reader accepts as an empty pile but refuses as a score block.
    if (outer == document.end() || !outer->is_object()) {
        return nullptr;
    }
    const auto inner = outer->find(std::string(member));
    return inner == outer->end() ? Json(nullptr) : *inner;
}

}  // namespace

// Only the ids and the game number come from `source`; piles and scores are taken from
// `nextRound`, and the dealer is this player whatever `source` names.
Json NextRoundForOpponent(const MatchDocumentSource& source, const Json& nextRound,
                          std::span<const Card> move) {
    Json document = Json::object();
    document["opponent"] = source.playerPlayFabId;
    document["dealer"] = source.playerPlayFabId;
    document["turn"] = source.opponentPlayFabId;
    document["game"] = source.game;
    document["iMadeLastMove"] = false;
    Json cards = Json::object();
    // This player's new hand becomes the reader's enemy hand, where the reader looks for the first
    // card of `move`, so `nextRound` must show the deal before that move.
    cards["playerCards"] = MemberOf(nextRound, "cards", "enemyCards");
    cards["boardCards"] = MemberOf(nextRound, "cards", "boardCards");
    cards["enemyCards"] = MemberOf(nextRound, "cards", "playerCards");
    cards["deckCards"] = MemberOf(nextRound, "cards", "deckCards");
    cards["playedCards"] = MemberOf(nextRound, "cards", "playedCards");
    document["cards"] = std::move(cards);
    Json scores = Json::object();
    scores["playerScores"] = MemberOf(nextRound, "scores", "enemyScores");
    scores["enemyScores"] = MemberOf(nextRound, "scores", "playerScores");
    document["scores"] = std::move(scores);
    document["move"] = CardList(move);
    return document;
}

// Leaving out "cards" is what makes the reader treat the document as a finished match.
Json ResultDocument(std::string_view opponentPlayFabId, int playerTotal, int opponentTotal) {
    Json document = Json::object();
    document["turn"] = "null";
    document["opponent"] = std::string(opponentPlayFabId);
    Json scores = Json::object();
    scores["enemyScores"] = Json::object({{"totalScore", opponentTotal}});
    scores["playerScores"] = Json::object({{"totalScore", playerTotal}});
    document["scores"] = std::move(scores);
    // Equal totals are not a win: 50 against 50 writes false.
    document["won"] = playerTotal > opponentTotal;
    document["alreadyFinished"] = true;
    return document;
}

void Replace(Json& document, std::string_view member, Json value) {
    const std::string name(member);
    // Assigning to an existing member would keep its old place, hence the erase; for an absent
    // member it does nothing.
    document.erase(name);
    document[name] = std::move(value);
}

}  // namespace matchdocument
