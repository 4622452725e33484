#include "table/rules/ComputerOpponent.h"

#include <algorithm>
#include <bit>

namespace zumbra::rules {

namespace {

constexpr int kCaptureSum = 15;

// What a card adds to a capture's score beyond counting as one card, by deck number.
constexpr auto kBonus = [] {
    std::array<std::int8_t, Card::Count> bonus{};
    for (int n = 0; n < Card::Count; ++n) {
        const Card card = Card::At(n);
        bonus[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(
            (card.IsSeven() ? 3 : 0) + (card.IsCoins() ? 3 : 0) + (card.IsSevenOfCoins() ? 5 : 0));
    }
    return bonus;
}();

constexpr unsigned kSums = (1u << kCaptureSum) - 1;  // bit masks of the sums 0..14

// Whether some set of board cards makes 15 with some hand card: most turns have none, and this
// settles them without the search.
bool AnyCapture(std::span<const Card> board, std::span<const Card> hand) noexcept {
    unsigned targets = 0;
    for (const Card card : hand) {
        targets |= 1u << static_cast<unsigned>(kCaptureSum - card.Value());
    }
    unsigned sums = 1;
    for (const Card card : board) {
        sums |= (sums << card.Value()) & kSums;
    }
    return (sums & targets) != 0;
}

constexpr int Bonus(Card card) noexcept {
    return kBonus[static_cast<std::size_t>(card.DeckNumber())];
}

// Finds the best capture among those that take the fewest board cards.
//
// For captures of equal size the ordering search walks rows lexicographically by (hand index,
// board positions); each set's last ordering is its positions in descending order, and among sets
// of equal size the lexicographically greater descending tuple is the greater bit mask. So the
// chosen capture is the maximum of (score, hand index, mask).
//
// reach_[s][i] has bit x set when some s of the first i board cards add up to x (x < 15). The
// columns are filled one capture size at a time until a hand card finds its complement, so the
// smallest capture size costs no more than it needs, and the enumeration then enters only branches
// that end in a capture.
class CaptureSearch {
public:
    CaptureSearch(std::span<const Card> board, std::span<const Card> hand) noexcept
        : hand_(hand),
          cards_(static_cast<int>(board.size())),
          slots_(std::min(cards_, kCaptureSum - 1)) {
        unsigned values = 0;
        for (const Card card : hand) {
            targets_ |= 1u << static_cast<unsigned>(kCaptureSum - card.Value());
        }
        for (std::size_t i = 0; i < board.size(); ++i) {
            values_[i] = static_cast<std::int8_t>(board[i].Value());
            bonus_[i] = static_cast<std::int8_t>(Bonus(board[i]));
            values |= 1u << static_cast<unsigned>(values_[i]);
        }
        singles_ = values & targets_;
    }

    // Precondition: AnyCapture. BestHand and BestMask then name the best capture.
    void Find() noexcept {
        // One-card captures, the most common ones, need no table of sums.
        if (singles_ != 0) {
            size_ = 1;
            for (std::size_t h = 0; h < hand_.size(); ++h) {
                if (Has(singles_, Target(h))) {
                    handIndex_ = static_cast<int>(h);
                    handBonus_ = Bonus(hand_[h]);
                    Visit(cards_, 1, Target(h), 0, 0);
                }
            }
            return;
        }
        const auto cards = static_cast<std::size_t>(cards_);
        for (std::size_t i = 0; i <= cards; ++i) {
            reach_[0][i] = 1;
        }
        for (size_ = 1; size_ <= slots_; ++size_) {
            const auto& before = reach_[static_cast<std::size_t>(size_ - 1)];
            auto& column = reach_[static_cast<std::size_t>(size_)];
            column[0] = 0;
            for (std::size_t i = 0; i < cards; ++i) {
                column[i + 1] = static_cast<SumMask>(
                    column[i] | ((static_cast<unsigned>(before[i]) << values_[i]) & kSums));
            }
            if ((column[cards] & targets_) != 0) {
                break;
            }
        }
        for (std::size_t h = 0; h < hand_.size(); ++h) {
            if (Reachable(size_, cards_, Target(h))) {
                handIndex_ = static_cast<int>(h);
                handBonus_ = Bonus(hand_[h]);
                Visit(cards_, size_, Target(h), 0, 0);
            }
        }
    }

    int BestHand() const noexcept { return bestHand_; }
    std::uint64_t BestMask() const noexcept { return bestMask_; }

private:
    using SumMask = std::uint16_t;

    static bool Has(unsigned sums, int sum) noexcept {
        return sum >= 0 && ((sums >> static_cast<unsigned>(sum)) & 1u) != 0;
    }

    // Whether some `slots` of the first `first` board cards add up to `sum`.
    bool Reachable(int slots, int first, int sum) const noexcept {
        return Has(reach_[static_cast<std::size_t>(slots)][static_cast<std::size_t>(first)], sum);
    }

    int Target(std::size_t h) const noexcept { return kCaptureSum - hand_[h].Value(); }

    // Picks the highest board position of the set among the first `first` cards, then the rest.
    void Visit(int first, int slots, int remaining, std::uint64_t mask, int bonus) noexcept {
        if (slots == 1) {
            for (int p = first - 1; p >= 0; --p) {
                const auto at = static_cast<std::size_t>(p);
                if (values_[at] == remaining) {
                    Offer(mask | (std::uint64_t{1} << p), bonus + bonus_[at]);
                }
            }
            return;
        }
        for (int p = first - 1; p >= slots - 1; --p) {
            const auto at = static_cast<std::size_t>(p);
            const int rest = remaining - values_[at];
            if (Reachable(slots - 1, p, rest)) {
                Visit(p, slots - 1, rest, mask | (std::uint64_t{1} << p), bonus + bonus_[at]);
            }
        }
    }

    void Offer(std::uint64_t mask, int bonus) noexcept {
        const int wholeBoard = size_ == cards_ ? 8 : 0;
        const int score = size_ + 1 + wholeBoard + handBonus_ + bonus;
        if (bestHand_ < 0 || score > bestScore_ ||
            (score == bestScore_ &&
             (handIndex_ > bestHand_ || (handIndex_ == bestHand_ && mask > bestMask_)))) {
            bestScore_ = score;
            bestHand_ = handIndex_;
            bestMask_ = mask;
        }
    }

    std::span<const Card> hand_;
    int cards_;
    int slots_;
    unsigned targets_ = 0;  // the sums the hand cards need
    unsigned singles_ = 0;  // the sums the hand cards need that one board card makes
    // Only the columns up to size_ and rows up to cards_ are written and read.
    std::array<std::array<SumMask, Card::Count + 1>, kCaptureSum> reach_;
    std::array<std::int8_t, Card::Count> values_;
    std::array<std::int8_t, Card::Count> bonus_;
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
    const auto board = boardCards.first(std::min<std::size_t>(boardCards.size(), Card::Count - 1));
    if (AnyCapture(board, enemyCards)) {
        CaptureSearch search(board, enemyCards);
        search.Find();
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
