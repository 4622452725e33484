#include "table/rules/ComputerOpponent.h"

#include <algorithm>
#include <bit>

namespace zumbra::rules {

namespace {

constexpr int kCaptureSum = 15;

// What a card adds to a capture's score beyond counting as one card.
constexpr int Bonus(Card card) noexcept {
    return (card.IsSeven() ? 3 : 0) + (card.IsCoins() ? 3 : 0) + (card.IsSevenOfCoins() ? 5 : 0);
}

// Finds, for one size of capture, the best set of board positions over all hand cards.
//
// For captures of equal size the ordering search walks rows lexicographically by (hand index,
// board positions); each set's last ordering is its positions in descending order, and among sets
// of equal size the lexicographically greater descending tuple is the greater bit mask. So the
// chosen capture is the maximum of (score, hand index, mask).
class CaptureSearch {
public:
    CaptureSearch(std::span<const Card> board, std::span<const Card> hand) noexcept
        : board_(board), hand_(hand) {
        for (std::size_t i = 0; i < board.size(); ++i) {
            values_[i] = static_cast<std::int8_t>(board[i].Value());
            bonus_[i] = static_cast<std::int8_t>(Bonus(board[i]));
        }
    }

    // True when a capture of `size` board cards exists; the best one is then in the result.
    bool Search(int size) noexcept {
        size_ = size;
        for (std::size_t h = 0; h < hand_.size(); ++h) {
            const int remaining = kCaptureSum - hand_[h].Value();
            if (remaining < size || remaining > 10 * size) {
                continue;
            }
            handIndex_ = static_cast<int>(h);
            handBonus_ = Bonus(hand_[h]);
            Visit(static_cast<int>(board_.size()) - 1, size, remaining, 0, 0);
        }
        return bestHand_ >= 0;
    }

    int BestHand() const noexcept { return bestHand_; }
    std::uint64_t BestMask() const noexcept { return bestMask_; }

private:
    void Visit(int position, int slots, int remaining, std::uint64_t mask, int bonus) noexcept {
        if (slots == 0) {
            if (remaining == 0) {
                Offer(mask, bonus);
            }
            return;
        }
        for (int p = position; p >= slots - 1; --p) {
            const int value = values_[static_cast<std::size_t>(p)];
            const int rest = remaining - value;
            if (rest < slots - 1 || rest > 10 * (slots - 1)) {
                continue;
            }
            Visit(p - 1, slots - 1, rest, mask | (std::uint64_t{1} << p),
                  bonus + bonus_[static_cast<std::size_t>(p)]);
        }
    }

    void Offer(std::uint64_t mask, int bonus) noexcept {
        const int wholeBoard = size_ == static_cast<int>(board_.size()) ? 8 : 0;
        const int score = size_ + 1 + wholeBoard + handBonus_ + bonus;
        if (bestHand_ < 0 || score > bestScore_ ||
            (score == bestScore_ &&
             (handIndex_ > bestHand_ || (handIndex_ == bestHand_ && mask > bestMask_)))) {
            bestScore_ = score;
            bestHand_ = handIndex_;
            bestMask_ = mask;
        }
    }

    std::span<const Card> board_;
    std::span<const Card> hand_;
    std::array<std::int8_t, Card::Count> values_{};
    std::array<std::int8_t, Card::Count> bonus_{};
    int size_ = 0;
    int handIndex_ = 0;
    int handBonus_ = 0;
    int bestScore_ = 0;
    int bestHand_ = -1;
    std::uint64_t bestMask_ = 0;
};

}  // namespace

ComputerMove ChooseComputerMove(std::span<const Card> boardCards, std::span<const Card> enemyCards,
                                RandomSource& rng) {
    ComputerMove move;
    // A real board holds at most 39 cards; more can only be garbage, and is cut to fit the search.
    const auto board = boardCards.first(std::min<std::size_t>(boardCards.size(), Card::Count));
    CaptureSearch search(board, enemyCards);
    // A capture takes at most 14 board cards, since every card counts at least 1.
    const int largest = std::min(static_cast<int>(board.size()), kCaptureSum - 1);
    for (int size = 1; size <= largest; ++size) {
        if (!search.Search(size)) {
            continue;
        }
        move.handCard = enemyCards[static_cast<std::size_t>(search.BestHand())];
        for (std::uint64_t mask = search.BestMask(); mask != 0;) {
            const int top = 63 - std::countl_zero(mask);
            move.taken[move.takenCount++] = board[static_cast<std::size_t>(top)];
            mask &= ~(std::uint64_t{1} << top);
        }
        return move;
    }
    move.handCard =
        enemyCards[static_cast<std::size_t>(rng.Below(static_cast<int>(enemyCards.size())))];
    return move;
}

CardList createComputerMove(std::span<const Card> boardCards, std::span<const Card> enemyCards,
                            RandomSource& rng) {
    if (enemyCards.empty()) {
        return {};
    }
    const ComputerMove move = ChooseComputerMove(boardCards, enemyCards, rng);
    CardList cards;
    cards.reserve(move.takenCount + 1u);
    cards.push_back(move.handCard);
    const auto taken = move.Taken();
    cards.insert(cards.end(), taken.begin(), taken.end());
    return cards;
}

}  // namespace zumbra::rules
