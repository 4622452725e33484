/*
 * Carries out the game on a Table: shuffling and dealing, checking and playing moves, and settling
 * a finished game. StartGame builds a full deck and makes the first deal, DealRound refills the
 * hands from the deck, and PlayMove changes hand, board and scores once Examine has accepted the
 * move. EndGame gives the remaining board cards to one side before points are counted, and Winner
 * reads the totals it leaves. Cards move between the lists and are not duplicated, with the front
 * of deckCards dealt first.
 */
#include "table/rules/Table.h"

#include <algorithm>
#include <array>

#include "table/rules/Deck.h"

namespace zumbra::rules {

namespace {

bool Contains(std::span<const Card> cards, Card card) noexcept {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Needs count to be no more than from.size(). The cards are appended in their old order and erased
// only after they have been copied.
void MoveFront(CardList& from, CardList& to, int count) {
    const auto end = from.begin() + count;
    to.insert(to.end(), from.begin(), end);
    from.erase(from.begin(), end);
}

}  // namespace

// Match totals survive, as only the per-game counters are cleared. The three lists must be emptied
// first because dealing appends to them.
void StartGame(Table& table, RandomSource& rng) {
    SetScoresToZero(table.playerScores);
    SetScoresToZero(table.enemyScores);
    table.playerCards.clear();
    table.boardCards.clear();
    table.enemyCards.clear();
    // Every shuffle starts from this same card order, so the resulting deck depends only on rng.
    static constexpr auto kSlotOrder = [] {
        std::array<Card, Card::Count> cards{};
        for (int number = 0; number < Card::Count; ++number) {
            cards[static_cast<std::size_t>(number)] = Card::At(number);
        }
        return cards;
    }();
    table.deckCards.assign(kSlotOrder.begin(), kSlotOrder.end());
    Shuffle(table.deckCards, rng);
    DealGame(table);
}

bool DealGame(Table& table) {
    // The size is checked for all three piles before any card moves, so a return of false leaves
    // the table unchanged.
    if (table.deckCards.size() <
        static_cast<std::size_t>(InitAmountOfCards[0] + InitAmountOfCards[1] +
                                 InitAmountOfCards[2])) {
        return false;
    }
    MoveFront(table.deckCards, table.playerCards, InitAmountOfCards[0]);
    MoveFront(table.deckCards, table.boardCards, InitAmountOfCards[1]);
    MoveFront(table.deckCards, table.enemyCards, InitAmountOfCards[2]);
    return true;
}

bool DealRound(Table& table, Side first) {
    if (table.deckCards.size() < static_cast<std::size_t>(2 * RoundCards)) {
        return false;
    }
    // The side named first gets the front RoundCards cards as one block and the other side the
    // next block; they are not dealt alternately.
    MoveFront(table.deckCards, table.Hand(first), RoundCards);
    MoveFront(table.deckCards, table.Hand(Other(first)), RoundCards);
    return true;
}

CardList Move::Cards() const {
    CardList cards;
    cards.reserve(boardCards.size() + 1);
    cards.push_back(handCard);
    cards.insert(cards.end(), boardCards.begin(), boardCards.end());
    return cards;
}

// The hand card may stand anywhere in cards, so the first pass finds it and the second gathers the
// rest in order. No hand card, or more than one, gives nullopt. Whether the rest lie on the board
// or add up to 15 is left to CheckMove and PlayMove.
std::optional<Move> Move::FromCards(std::span<const Card> cards, std::span<const Card> hand) {
    std::optional<Move> move;
    for (const Card card : cards) {
        if (!Contains(hand, card)) {
            continue;
        }
        if (move) {
            return std::nullopt;
        }
        move.emplace();
        move->handCard = card;
    }
    if (move) {
        for (const Card card : cards) {
            if (card != move->handCard) {
                move->boardCards.push_back(card);
            }
        }
    }
    return move;
}

const char* ToString(MoveError error) noexcept {
    switch (error) {
        case MoveError::None:
            return "legal move";
        case MoveError::NoSuchHandCard:
            return "the hand card is not in the mover's hand";
        case MoveError::NoSuchBoardCard:
            return "a taken card is not on the board";
        case MoveError::RepeatedCard:
            return "a board card is taken twice";
        case MoveError::NotFifteen:
            return "the cards do not add up to 15";
        case MoveError::NotYourTurn:
            return "the side has no open turn";
        case MoveError::MatchFinished:
            return "the match is over";
    }
    return "unknown move error";
}

namespace {

struct Examined {
    MoveError error = MoveError::None;
    std::size_t handAt = 0;   // the hand card's index in the mover's hand
    std::uint64_t taken = 0;  // bit n: the card of deck number n is taken
};

// Checks a move without changing the table and stops at the first error found. CheckMove and
// PlayMove both rely on it, so a move that passes the one is accepted by the other on the same
// table.
Examined Examine(const Table& table, Side mover, Card handCard,
                 std::span<const Card> boardCards) noexcept {
    Examined examined;
    const CardList& hand = table.Hand(mover);
    examined.handAt =
        static_cast<std::size_t>(std::find(hand.begin(), hand.end(), handCard) - hand.begin());
    if (examined.handAt == hand.size()) {
        examined.error = MoveError::NoSuchHandCard;
        return examined;
    }
    // Taking nothing means laying the hand card on the board, which is legal for any value, so the
    // sum is not tested.
    if (boardCards.empty()) {
        return examined;
    }
    int sum = handCard.Value();
    for (const Card card : boardCards) {
        if (!Contains(table.boardCards, card)) {
            examined.error = MoveError::NoSuchBoardCard;
            return examined;
        }
        // One bit per deck number lets a single 64-bit word cover the 40 cards. A card listed
        // twice finds its bit already set, and EraseTaken later uses the same mask to clear the
        // board.
        const std::uint64_t bit = std::uint64_t{1} << card.DeckNumber();
        if ((examined.taken & bit) != 0) {
            examined.error = MoveError::RepeatedCard;
            return examined;
        }
        examined.taken |= bit;
        sum += card.Value();
    }
    // The hand card counts towards the sum: a 7 may take a 5 and a 3, but not a 5 alone.
    if (sum != 15) {
        examined.error = MoveError::NotFifteen;
    }
    return examined;
}

// Shifts the later cards down by one, so the hand keeps its order. The index must be valid: with
// at equal to the size, the last card would be dropped instead.
void EraseAt(CardList& cards, std::size_t at) {
    for (std::size_t i = at + 1; i < cards.size(); ++i) {
        cards[i - 1] = cards[i];
    }
    cards.pop_back();
}

// Keeps the pile order of the cards that stay.
void EraseTaken(CardList& cards, std::uint64_t taken) {
    // Compacts in place; kept never runs ahead of the card being read, so no unread card is
    // overwritten. With deck numbers 4, 9, 12 and bit 9 set, 12 moves into the second place and
    // the size becomes 2.
    std::size_t kept = 0;
    for (const Card card : cards) {
        if (((taken >> card.DeckNumber()) & 1u) == 0) {
            cards[kept++] = card;
        }
    }
    cards.resize(kept);
}

}  // namespace

MoveError CheckMove(const Table& table, Side mover, Card handCard,
                    std::span<const Card> boardCards) noexcept {
    return Examine(table, mover, handCard, boardCards).error;
}

MoveOutcome PlayMove(Table& table, Side mover, Card handCard, std::span<const Card> boardCards) {
    // Everything is checked before the first change, so a refused move leaves the table as it was.
    // The boardCards span must not view the table's own board list, because it is read again for
    // scoring after that list has been compacted.
    const Examined examined = Examine(table, mover, handCard, boardCards);
    if (examined.error != MoveError::None) {
        return MoveOutcome{examined.error, false, false};
    }
    EraseAt(table.Hand(mover), examined.handAt);
    if (boardCards.empty()) {
        table.boardCards.push_back(handCard);
        return MoveOutcome{};
    }
    EraseTaken(table.boardCards, examined.taken);
    // Must be read after the taken cards are gone and before anything else is laid on the board.
    const bool sweep = table.boardCards.empty();
    auto& scores = table.Scores(mover);
    // The capture is credited in two calls, and only this one passes withZumbra as true; otherwise
    // one sweep would count twice.
    Scored(scores, std::span(&handCard, 1), true, sweep);
    Scored(scores, boardCards, false, sweep);
    // Set on captures only, since EndGame uses it to decide who collects the leftovers.
    table.lastCapturer = mover;
    return MoveOutcome{MoveError::None, true, sweep};
}

MoveOutcome PlayMove(Table& table, Side mover, const Move& move) {
    return PlayMove(table, mover, move.handCard, move.boardCards);
}

// Looks at the selection alone and does not check that the other cards lie on the board. Board
// cards adding up to 15 without a hand card do not qualify.
bool IsCaptureSelection(std::span<const Card> selected, std::span<const Card> hand) noexcept {
    const auto handCards = std::count_if(selected.begin(), selected.end(),
                                         [&](Card card) { return Contains(hand, card); });
    return handCards == 1 && ValueSum(selected) == 15;
}

GameEnd EndGame(Table& table, Side nobody) {
    GameEnd end;
    EndGame(table, nobody, end);
    return end;
}

// The leftovers must be credited before GamePoints runs, because they can change who has more
// cards, coins or sevens: at 19:17 with 4 cards left, the side with 17 ends on 21 if it takes
// them. The list is copied before the board is cleared, and withZumbra is false, so the emptied
// board earns no sweep.
void EndGame(Table& table, Side nobody, GameEnd& end) {
    end.taker = LeftoversTaker(table.lastCapturer, nobody);
    end.collected.assign(table.boardCards.begin(), table.boardCards.end());
    table.boardCards.clear();
    Scored(table.Scores(end.taker), end.collected, false, true);
    end.playerPoints = GamePoints(table.playerScores, table.enemyScores);
    end.opponentPoints = GamePoints(table.enemyScores, table.playerScores);
    AddGamePoints(table.playerScores, table.enemyScores);
    // Uses the totals with this game's points already added.
    end.matchOver = IsMatchOver(table.playerScores.totalScore, table.enemyScores.totalScore);
}

std::optional<Side> Winner(const Table& table) noexcept {
    const int player = table.playerScores.totalScore;
    const int enemy = table.enemyScores.totalScore;
    // Equal totals stop here, so the comparison below never meets a tie: 12:12 gives nullopt,
    // 13:12 the player and 8:11 the opponent.
    if (!IsMatchOver(player, enemy)) {
        return std::nullopt;
    }
    return player > enemy ? Side::Player : Side::Opponent;
}

}  // namespace zumbra::rules
