/*
 * Turns a match document into a typed OpenedMatchDocument or a single error text. Read walks the
 * JSON through small helpers that throw a Fault at the first problem, and ReadMatchDocument
 * catches it, so no Fault leaves through that entry point. Piles and scores are read and counted
 * before the move, because the move is checked against the finished table. A "nextRound" goes
 * through the same Read once more but is kept as raw JSON.
 */
#include "table/olderonline/MatchDocumentReader.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <limits>

using platform::Json;
using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::ScoreCounters;

namespace {

// A failed read carries its reason up; the first fault found is the one reported.
struct Fault {
    // Becomes MatchDocumentRead::error; a fault inside a "nextRound" gets that name put in front
    // on its way out.
    std::string what;
};

// The reference points into `object`, which must outlive it. A member holding null counts as
// present, so "deckCards": null gets past this check while a missing "deckCards" does not.
const Json& Member(const Json& object, std::string_view name, std::string_view where) {
    const auto found = object.find(std::string(name));
    if (found == object.end()) {
        throw Fault{std::string(where) + " has no \"" + std::string(name) + "\""};
    }
    return *found;
}

const Json& ObjectMember(const Json& object, std::string_view name, std::string_view where) {
    const Json& value = Member(object, name, where);
    if (!value.is_object()) {
        throw Fault{"\"" + std::string(name) + "\" of " + std::string(where) + " is not an object"};
    }
    return value;
}

// Takes a JSON integer or a text of digits, so 12 and "12" both give 12. A JSON 12.0 is stored as
// a floating-point number and gives none.
std::optional<int> WholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Compared at 64 bits before narrowing: 3000000000 gives none instead of wrapping to a
        // negative int.
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (const auto text = DocumentText(value)) {
        int number = 0;
        const char* end = text->data() + text->size();
        const auto [last, error] = std::from_chars(text->data(), end, number);
        // The whole text must be used up: "12a" stops before the end and gives none. from_chars
        // skips no spaces and takes no plus sign, so " 12" and "+12" fail too, and a number too
        // large for int sets the error.
        if (!text->empty() && error == std::errc() && last == end) {
            return number;
        }
    }
    return std::nullopt;
}

int NumberMember(const Json& object, std::string_view name, std::string_view where) {
    const auto number = WholeNumber(Member(object, name, where));
    if (!number) {
        throw Fault{"\"" + std::string(name) + "\" of " + std::string(where) +
                    " is not a whole number"};
    }
    return *number;
}

// An empty text passes; only a missing member or one of another type is a fault.
std::string TextMember(const Json& object, std::string_view name) {
    auto text = DocumentText(Member(object, name, "the document"));
    if (!text) {
        throw Fault{"\"" + std::string(name) + "\" is not a text"};
    }
    return std::move(*text);
}

CardList ReadCardList(const Json& list, std::string_view name) {
    CardList cards;
    // Null stands for an empty pile, as [] does; the member itself must still be there, which the
    // callers check through Member.
    if (list.is_null()) {
        return cards;
    }
    if (!list.is_array()) {
        throw Fault{"\"" + std::string(name) + "\" is not a card list"};
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            throw Fault{"an entry of \"" + std::string(name) + "\" is not a card"};
        }
        const int category = NumberMember(entry, "category", name);
        const int value = NumberMember(entry, "value", name);
        // Two whole numbers are not yet a card: a pair outside the deck gives none here and is
        // refused.
        const auto card = Card::FromCategoryValue(category, value);
        if (!card) {
            throw Fault{"\"" + std::string(name) + "\" holds a card that does not exist"};
        }
        cards.push_back(*card);
    }
    return cards;
}

// Each counter only has to be a whole number here; the sign and sum of "cardsScore" are left to
// CheckCardCount.
ScoreCounters ReadScoreBlock(const Json& scores, std::string_view name) {
    const Json& block = ObjectMember(scores, name, "\"scores\"");
    ScoreCounters counters;
    counters.totalScore = NumberMember(block, "totalScore", name);
    counters.zumbraScore = NumberMember(block, "zumbraScore", name);
    counters.cardsScore = NumberMember(block, "cardsScore", name);
    counters.sevenScore = NumberMember(block, "sevenScore", name);
    counters.coinScore = NumberMember(block, "coinScore", name);
    counters.coinSevenScore = NumberMember(block, "sevenCoinScore", name);
    return counters;
}

// Every card must be in one list or counted as captured. With hands of 3 and 2, 5 on the board, 18
// in the deck and none played, the lists hold 28, so the two "cardsScore" must add up to 12.
void CheckCardCount(const OpenedMatchDocument& document) {
    const auto& table = document.table;
    std::bitset<Card::Count> seen;
    std::size_t cards = 0;
    for (const CardList* list : {&table.playerCards, &table.boardCards, &table.enemyCards,
                                 &table.deckCards, &document.playedCards}) {
        for (const Card card : *list) {
            // The deck number is the card's slot in the bitset, so a second sighting in the same
            // list or in another one is caught.
            if (seen.test(static_cast<std::size_t>(card.DeckNumber()))) {
                throw Fault{"card " + card.Name() + " appears twice"};
            }
            seen.set(static_cast<std::size_t>(card.DeckNumber()));
            ++cards;
        }
    }
    const int captured = table.playerScores.cardsScore + table.enemyScores.cardsScore;
    // Negative counts are refused on their own, since -3 and 15 would also add up to 12 and pass
    // the sum.
    if (table.playerScores.cardsScore < 0 || table.enemyScores.cardsScore < 0 ||
        static_cast<int>(cards) + captured != Card::Count) {
        throw Fault{"the lists and \"cardsScore\" do not make 40 cards"};
    }
    // An empty deck passes, as 0 divides by six. The upper limit needs its own test because 36
    // divides by six as well.
    if (table.deckCards.size() % 6 != 0 || table.deckCards.size() > 30) {
        throw Fault{"the deck holds " + std::to_string(table.deckCards.size()) + " cards"};
    }
    const auto player = table.playerCards.size();
    const auto enemy = table.enemyCards.size();
    // The sizes are unsigned, so the smaller is taken from the larger; 2 - 3 would wrap to a huge
    // number.
    if (std::max(player, enemy) - std::min(player, enemy) > 1) {
        throw Fault{"the hands differ by more than one card"};
    }
}

// `nested` is true only while checking a "nextRound", and limits the recursion to one level.
OpenedMatchDocument Read(const Json& json, bool nested) {
    if (!json.is_object()) {
        throw Fault{"the document is not an object"};
    }
    OpenedMatchDocument document;
    const Json& scores = ObjectMember(json, "scores", "the document");
    // Only a missing "cards" means finished; a "cards" that is null goes on and is refused as not
    // an object. A finished document returns early, so its turn, dealer and game keep their
    // defaults.
    if (!json.contains("cards")) {
        document.finished = true;
        document.table.playerScores.totalScore = NumberMember(
            ObjectMember(scores, "playerScores", "\"scores\""), "totalScore", "playerScores");
        document.table.enemyScores.totalScore = NumberMember(
            ObjectMember(scores, "enemyScores", "\"scores\""), "totalScore", "enemyScores");
        return document;
    }
    const Json& cards = ObjectMember(json, "cards", "the document");
    document.table.playerCards =
        ReadCardList(Member(cards, "playerCards", "\"cards\""), "playerCards");
    document.table.boardCards =
        ReadCardList(Member(cards, "boardCards", "\"cards\""), "boardCards");
    document.table.enemyCards =
        ReadCardList(Member(cards, "enemyCards", "\"cards\""), "enemyCards");
    document.table.deckCards = ReadCardList(Member(cards, "deckCards", "\"cards\""), "deckCards");
    document.playedCards = ReadCardList(Member(cards, "playedCards", "\"cards\""), "playedCards");
    document.table.playerScores = ReadScoreBlock(scores, "playerScores");
    document.table.enemyScores = ReadScoreBlock(scores, "enemyScores");
    CheckCardCount(document);

    document.turn = TextMember(json, "turn");
    document.dealer = TextMember(json, "dealer");
    document.game = NumberMember(json, "game", "the document");
    const Json& lastMove = Member(json, "iMadeLastMove", "the document");
    // Stricter than the numbers: the text "true" is refused.
    if (!lastMove.is_boolean()) {
        throw Fault{"\"iMadeLastMove\" is not a boolean"};
    }
    document.iMadeLastMove = lastMove.get<bool>();

    if (const auto move = json.find("move"); move != json.end() && *move != "null") {
        CardList cardsOfMove = ReadCardList(*move, "move");
        // The move is checked but not played: document.table keeps the position before it, ready
        // for a replay.
        if (const auto fault = OpponentMoveFault(document.table, cardsOfMove)) {
            throw Fault{"\"move\": " + *fault};
        }
        document.move = std::move(cardsOfMove);
    }
    if (const auto next = json.find("nextRound"); next != json.end()) {
        if (nested) {
            throw Fault{"a \"nextRound\" holds a \"nextRound\""};
        }
        // The result is dropped because this pass only validates; the raw JSON is what gets
        // stored.
        try {
            (void)Read(*next, true);
        } catch (const Fault& fault) {
            throw Fault{"\"nextRound\": " + fault.what};
        }
        document.nextRound = *next;
    }
    if (const auto enemy = json.find("enemyGameInfo"); enemy != json.end()) {
        if (!enemy->is_object()) {
            throw Fault{"\"enemyGameInfo\" is not an object"};
        }
        // "move1" is required only beside an "enemyGameInfo" and is ignored without one. Its cards
        // must exist, but they are not checked as a move on this table.
        document.move1 = ReadCardList(Member(json, "move1", "the document"), "move1");
        document.enemyGameInfo = *enemy;
    }
    return document;
}

}  // namespace

std::optional<std::string> DocumentText(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    // Removes quotes anywhere in the text, not just at its ends, so an id wrapped in an extra pair
    // equals the bare id.
    std::erase(text, '"');
    return text;
}

std::optional<std::string> OpponentMoveFault(const zumbra::rules::Table& table,
                                             std::span<const Card> move) {
    // Must come first: front() and subspan(1) below need at least one card. A single card is fine
    // and leaves an empty list of board cards.
    if (move.empty()) {
        return "the move has no cards";
    }
    const auto error = zumbra::rules::CheckMove(table, zumbra::rules::Side::Opponent, move.front(),
                                                move.subspan(1));
    if (error != zumbra::rules::MoveError::None) {
        return std::string(zumbra::rules::ToString(error));
    }
    return std::nullopt;
}

// Either the document is set and the error empty, or the reverse. Only Fault is caught, so another
// exception, such as a failed allocation, passes through to the caller.
MatchDocumentRead ReadMatchDocument(const Json& document) {
    try {
        return {Read(document, false), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.what};
    }
}
