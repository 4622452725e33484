/*
 * Builds the full deck in number order and permutes card lists in place.
 */
#include "table/rules/Deck.h"

#include <utility>

namespace zumbra::rules {

CardList FullDeck() {
    CardList cards;
    cards.reserve(Card::Count);
    for (int number = 0; number < Card::Count; ++number) {
        cards.push_back(Card::At(number));
    }
    return cards;
}

void Shuffle(CardList& cards, RandomSource& rng) {
    // The test reads i before decrementing: 40 cards run i from 39 to 1, and an empty list draws
    // nothing.
    for (std::size_t i = cards.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(rng.Below(static_cast<int>(i + 1)));
        std::swap(cards[i], cards[j]);
    }
}

}  // namespace zumbra::rules
