/*
 * Converts a match to JSON text and back, and decides whether a state can be played on. Reading
 * parses without exceptions, lets Reader fill a MatchState member by member, and passes the result
 * to FaultOf, which checks the counters before the card lists. FaultOf is separate from the
 * parsing because MatchEngine::Resume applies the same rules to a state that need not come from
 * text. Writing checks nothing; it stores the state it is given.
 */
#include "table/rules/SavedMatch.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "table/rules/JsonValues.h"

namespace zumbra::rules {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Read pairs these names by index with its array of lists, so both must keep the same order.
constexpr const char* kCardLists[] = {"playerCards", "boardCards", "enemyCards", "deckCards"};

// Starts from an explicit array so that an empty list is written as []; a default value would be
// written as null, which the reader refuses as a card list.
ordered_json CardEntries(const CardList& cards) {
    ordered_json entries = ordered_json::array();
    for (const Card card : cards) {
        ordered_json entry;
        entry["category"] = card.Category();
        entry["value"] = card.Value();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A score block's members, in the order they are written.
constexpr std::pair<const char*, int ScoreCounters::*> kScoreFields[] = {
    {"totalScore", &ScoreCounters::totalScore},
    {"zumbraScore", &ScoreCounters::zumbraScore},
    {"coinSevenScore", &ScoreCounters::coinSevenScore},
    {"sevenScore", &ScoreCounters::sevenScore},
    {"coinScore", &ScoreCounters::coinScore},
    {"cardsScore", &ScoreCounters::cardsScore}};

// The table above serves writing and reading alike, so a field added there is written and also
// becomes required in every save that is read.
ordered_json ScoreBlock(const ScoreCounters& scores) {
    ordered_json block;
    for (const auto& [name, field] : kScoreFields) {
        block[name] = scores.*field;
    }
    return block;
}

// Reading stops at the first fault; the message names the member.
class Reader {
public:
    // Keeps only a reference, so the parsed document must outlive the reader. A reader serves one
    // Read, because seen_ is never cleared.
    explicit Reader(const json& root) : root_(root) {}

    // Returns an empty optional exactly when `error` has been filled. Members are taken in a fixed
    // order, so a save with several faults reports the first in that order.
    std::optional<MatchState> Read() {
        MatchState match;
        const auto turn = Boolean(root_, "turn");
        if (!turn) {
            return std::nullopt;
        }
        match.turn = *turn;
        // Presence alone marks the save as finished and the value is not looked at;
        // WriteSavedMatch writes this member only for a finished match.
        match.finished = root_.contains("finished");
        CardList* lists[] = {&match.table.playerCards, &match.table.boardCards,
                             &match.table.enemyCards, &match.table.deckCards};
        for (std::size_t i = 0; i < std::size(kCardLists); ++i) {
            if (match.finished) {
                // Even an empty list is refused here, since a finished save is written without
                // these members.
                if (root_.contains(kCardLists[i])) {
                    return Fail(std::string("a finished save holds \"") + kCardLists[i] + "\"");
                }
            } else if (!Cards(kCardLists[i], *lists[i])) {
                return std::nullopt;
            }
        }
        if (!Scores("playerScores", match.table.playerScores) ||
            !Scores("enemyScores", match.table.enemyScores)) {
            return std::nullopt;
        }
        const auto game = Number(root_, "game", "");
        const auto seconds = Number(root_, "secondsPlayed", "");
        if (!game || !seconds) {
            return std::nullopt;
        }
        match.game = *game;
        match.secondsPlayed = *seconds;
        // A save without "lastCapturer" reads like one that holds false. A value that is present
        // but not a boolean is still a fault.
        bool playerCapturedLast = false;
        if (root_.contains("lastCapturer")) {
            const auto last = Boolean(root_, "lastCapturer");
            if (!last) {
                return std::nullopt;
            }
            playerCapturedLast = *last;
        }
        // The member has two states, so a match in which nobody has captured yet comes back with
        // the opponent as last capturer.
        match.table.lastCapturer = playerCapturedLast ? Side::Player : Side::Opponent;
        // Ranges and card counts are judged only now, because they need the whole state.
        if (auto fault = FaultOf(match)) {
            return Fail(std::move(*fault));
        }
        return match;
    }

    std::string error;

private:
    // Returns nullopt so that a caller with an optional result can return the call itself. Each
    // call overwrites `error`, so callers must stop at the first fault to keep its message.
    std::nullopt_t Fail(std::string message) {
        error = "saved match: " + std::move(message);
        return std::nullopt;
    }

    std::optional<bool> Boolean(const json& object, const char* name) {
        const auto member = object.find(name);
        if (member == object.end()) {
            Fail(std::string("no \"") + name + "\"");
            return std::nullopt;
        }
        const auto value = detail::ReadBoolean(*member);
        if (!value) {
            Fail(std::string("\"") + name + "\" is not a boolean");
        }
        return value;
    }

    // `where` is appended to the quoted name to locate nested members, giving for example: no
    // "value" of "boardCards" entry 2. Top-level members pass an empty text.
    std::optional<int> Number(const json& object, const char* name, const std::string& where) {
        const auto member = object.find(name);
        if (member == object.end()) {
            Fail("no \"" + std::string(name) + "\"" + where);
            return std::nullopt;
        }
        const auto value = detail::ReadWholeNumber(*member);
        if (!value) {
            Fail("\"" + std::string(name) + "\"" + where + " is not a whole number");
        }
        return value;
    }

    // Appends in file order, so the deck's order survives a save. On a fault the list may be
    // partly filled, which does no harm because Read then drops the whole match.
    bool Cards(const char* name, CardList& cards) {
        const auto member = root_.find(name);
        if (member == root_.end() || !member->is_array()) {
            Fail(std::string("\"") + name + "\" is not a card list");
            return false;
        }
        for (std::size_t i = 0; i < member->size(); ++i) {
            const json& entry = (*member)[i];
            const std::string where =
                " of \"" + std::string(name) + "\" entry " + std::to_string(i);
            if (!entry.is_object()) {
                Fail("entry " + std::to_string(i) + " of \"" + name + "\" is not a card entry");
                return false;
            }
            const auto category = Number(entry, "category", where);
            // "value" is not read after a bad "category", since a second fault would overwrite the
            // first message.
            const auto value = category ? Number(entry, "value", where) : std::nullopt;
            if (!value) {
                return false;
            }
            const auto card = Card::FromCategoryValue(*category, *value);
            if (!card) {
                Fail("entry " + std::to_string(i) + " of \"" + name + "\" names no card");
                return false;
            }
            // seen_ is shared by the four lists, so a card in a hand and again in the deck is
            // caught as well as a repeat within one list.
            if (seen_[static_cast<std::size_t>(card->DeckNumber())]) {
                Fail(card->Name() + " appears twice");
                return false;
            }
            seen_[static_cast<std::size_t>(card->DeckNumber())] = true;
            cards.push_back(*card);
        }
        return true;
    }

    // Each field of the table is required and there is no default of 0. Only the type is checked
    // here; the ranges are left to FaultOf.
    bool Scores(const char* name, ScoreCounters& scores) {
        const auto member = root_.find(name);
        if (member == root_.end() || !member->is_object()) {
            Fail(std::string("\"") + name + "\" is not a score block");
            return false;
        }
        const std::string where = " of \"" + std::string(name) + "\"";
        for (const auto& [key, field] : kScoreFields) {
            const auto value = Number(*member, key, where);
            if (!value) {
                return false;
            }
            scores.*field = *value;
        }
        return true;
    }

    const json& root_;
    std::array<bool, Card::Count> seen_{};
};

}  // namespace

namespace {

// The counters' ranges: what play can reach, so no later sum or increment can overflow.
constexpr int kMaxSweeps = 20;
constexpr int kMaxTotal = 1000;
constexpr int kMaxGame = 1000;
constexpr int kMaxSeconds = 10'000'000;

// `most` is inclusive, and the lower bound is 0 for every row.
struct Range {
    const char* name;
    int ScoreCounters::*field;
    int most;
};
// In the last four rows `most` also limits both sides together, which CountersFault checks after
// the limits per side.
constexpr Range kCounterRanges[] = {{"totalScore", &ScoreCounters::totalScore, kMaxTotal},
                                    {"zumbraScore", &ScoreCounters::zumbraScore, kMaxSweeps},
                                    {"coinSevenScore", &ScoreCounters::coinSevenScore, 1},
                                    {"sevenScore", &ScoreCounters::sevenScore, 4},
                                    {"coinScore", &ScoreCounters::coinScore, 10},
                                    {"cardsScore", &ScoreCounters::cardsScore, Card::Count}};

std::string OutOfRange(const std::string& what, int value, int most) {
    return what + " is " + std::to_string(value) + ", not 0 to " + std::to_string(most);
}

// Checks each counter by itself first and the sums afterwards. The order matters: once both values
// are known to lie in range, adding them cannot overflow.
std::optional<std::string> CountersFault(const Table& table) {
    const std::pair<const char*, const ScoreCounters*> sides[] = {
        {"playerScores", &table.playerScores}, {"enemyScores", &table.enemyScores}};
    for (const auto& [side, scores] : sides) {
        for (const Range& range : kCounterRanges) {
            const int value = scores->*range.field;
            if (value < 0 || value > range.most) {
                return OutOfRange("\"" + std::string(range.name) + "\" of \"" + side + "\"", value,
                                  range.most);
            }
        }
    }
    // Both sides share one deck: what one took the other cannot have.
    for (const Range& range : kCounterRanges) {
        // These two are limited per side only; their sum is not checked.
        if (range.field == &ScoreCounters::totalScore ||
            range.field == &ScoreCounters::zumbraScore) {
            continue;
        }
        // With "coinScore" 6 and 5 each side passes alone, but together they make 11, more than
        // 10, and the state is refused.
        const int both = table.playerScores.*range.field + table.enemyScores.*range.field;
        if (both > range.most) {
            return "both \"" + std::string(range.name) + "\" make " + std::to_string(both) +
                   ", more than " + std::to_string(range.most);
        }
    }
    return std::nullopt;
}

// Tests the lists against what alternating play from a deck of 40 can leave. Two empty hands pass,
// since that is the state after a round's last move; the engine then deals or scores. Repeats are
// looked for again here, although Reader does so too, because a state given to Resume may not have
// passed through it.
std::optional<std::string> ListsFault(const MatchState& match) {
    const Table& table = match.table;
    std::array<bool, Card::Count> seen{};
    for (const CardList* list :
         {&table.playerCards, &table.boardCards, &table.enemyCards, &table.deckCards}) {
        for (const Card card : *list) {
            if (seen[static_cast<std::size_t>(card.DeckNumber())]) {
                return card.Name() + " appears twice";
            }
            seen[static_cast<std::size_t>(card.DeckNumber())] = true;
        }
    }
    const long long listed = static_cast<long long>(table.playerCards.size()) +
                             static_cast<long long>(table.boardCards.size()) +
                             static_cast<long long>(table.enemyCards.size()) +
                             static_cast<long long>(table.deckCards.size());
    // Each card is either still listed or counted in a side's "cardsScore". Right after a game's
    // deal that is 3 + 4 + 3 + 30 = 40 with both scores 0; in a finished match the two scores must
    // make 40 alone.
    const long long counted = listed + table.playerScores.cardsScore + table.enemyScores.cardsScore;
    if (counted != Card::Count) {
        return "the card lists and both \"cardsScore\" make " + std::to_string(counted) +
               " cards, not 40";
    }
    if (match.finished && listed != 0) {
        return std::string("a finished save holds card lists");
    }
    const std::size_t deck = table.deckCards.size();
    // The first deal leaves 30 cards and each round takes six, so only 30, 24, 18, 12, 6 and 0 can
    // occur. DealNext counts on this when it deals a round.
    if (deck > 30 || deck % 6 != 0) {
        return "a deck of " + std::to_string(deck) + " cards";
    }
    const std::size_t player = table.playerCards.size();
    const std::size_t enemy = table.enemyCards.size();
    // Both hands start a round equal and the sides alternate, so they differ by one card at most.
    if (player > enemy + 1 || enemy > player + 1) {
        return "hands of " + std::to_string(player) + " and " + std::to_string(enemy) + " cards";
    }
    // The side with more cards has yet to answer the other's move, so it must be the one to play:
    // with hands of 2 and 3, "turn" has to be false.
    if (player != enemy && match.turn != (player > enemy)) {
        return std::string("\"turn\" names the smaller hand");
    }
    const bool namesEmptyHand = match.turn ? player == 0 : enemy == 0;
    if (namesEmptyHand && !(player == 0 && enemy == 0)) {
        return std::string("\"turn\" names an empty hand");
    }
    return std::nullopt;
}

}  // namespace

// An empty result means the state can be resumed. lastCapturer is not examined, as each of its
// values is acceptable. The order of the checks decides which fault is reported.
std::optional<std::string> FaultOf(const MatchState& match) {
    if (auto fault = CountersFault(match.table)) {
        return fault;
    }
    if (match.game < 1 || match.game > kMaxGame) {
        return "\"game\" is " + std::to_string(match.game) + ", not 1 to " +
               std::to_string(kMaxGame);
    }
    if (match.secondsPlayed < 0 || match.secondsPlayed > kMaxSeconds) {
        return OutOfRange("\"secondsPlayed\"", match.secondsPlayed, kMaxSeconds);
    }
    return ListsFault(match);
}

// ordered_json keeps members in the order they are assigned, so the order of these statements is
// the order in the text.
std::string WriteSavedMatch(const MatchState& match) {
    ordered_json root;
    root["turn"] = match.turn;
    if (match.finished) {
        root["finished"] = true;
    } else {
        root["playerCards"] = CardEntries(match.table.playerCards);
        root["boardCards"] = CardEntries(match.table.boardCards);
        root["enemyCards"] = CardEntries(match.table.enemyCards);
        root["deckCards"] = CardEntries(match.table.deckCards);
    }
    root["playerScores"] = ScoreBlock(match.table.playerScores);
    root["enemyScores"] = ScoreBlock(match.table.enemyScores);
    root["game"] = match.game;
    // An empty optional compares unequal to Side::Player, so nobody and the opponent are both
    // stored as false.
    root["lastCapturer"] = match.table.lastCapturer == Side::Player;
    root["secondsPlayed"] = match.secondsPlayed;
    return root.dump();
}

SavedMatchRead ReadSavedMatch(std::string_view text) {
    SavedMatchRead result;
    // The null callback and the final false make the parser return a discarded value on bad input
    // instead of throwing.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = "saved match: not JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "saved match: not a JSON object";
        return result;
    }
    Reader reader(root);
    result.match = reader.Read();
    if (!result.match) {
        // The message can be moved out because the reader is not used again.
        result.error = std::move(reader.error);
    }
    return result;
}

// Changes one member and keeps the others as they are, without checking that the text is a valid
// save or that the seconds are in range. Text that is not a JSON object gives an empty result.
std::optional<std::string> ReplaceSecondsPlayed(std::string_view text, int secondsPlayed) {
    ordered_json root = ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    // Assigning to an existing key would keep its old position. Erasing first moves it to the end,
    // where WriteSavedMatch puts it: {"secondsPlayed":5,"turn":true} with 9 becomes
    // {"turn":true,"secondsPlayed":9}.
    root.erase("secondsPlayed");
    root["secondsPlayed"] = secondsPlayed;
    return root.dump();
}

}  // namespace zumbra::rules
