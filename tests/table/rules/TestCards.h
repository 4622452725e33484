#pragma once

#include <gtest/gtest.h>

#include "table/rules/Card.h"

namespace zumbra::rules::test {

// C(category, value) for cards written out in tests; categories other than 1 are plain suits.
inline Card C(int category, int value) {
    const auto card = Card::FromCategoryValue(category, value);
    EXPECT_TRUE(card) << category << "/" << value;
    return card.value_or(Card{});
}
inline Card Coins(int value) {
    return C(1, value);
}

}  // namespace zumbra::rules::test
