/*
 * Pins down how a card's category and value, its deck number from 0 to 39 and its text name map
 * onto each other. Valid cards are walked exhaustively, while hand-picked bad input must yield an
 * empty result and not a nearby card.
 */
#include "table/rules/Card.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zumbra::rules {
namespace {

TEST(Card, DeckNumberIsCategoryTimesTenPlusValueMinusOne) {
    for (int category = 0; category < 4; ++category) {
        for (int value = 1; value <= 10; ++value) {
            const auto card = Card::FromCategoryValue(category, value);
            // The assertion has to be fatal, since the lines below dereference the optional.
            // Category 1 with value 7, for example, must give 1 * 10 + 7 - 1 = 16.
            ASSERT_TRUE(card);
            EXPECT_EQ(card->DeckNumber(), category * 10 + value - 1);
            EXPECT_EQ(card->Category(), category);
            EXPECT_EQ(card->Value(), value);
            EXPECT_EQ(card->IsCoins(), category == 1);
            EXPECT_EQ(card->IsSevenOfCoins(), category == 1 && value == 7);
        }
    }
}

TEST(Card, OutOfRangeIdentitiesNameNoCard) {
    // The last pair would compute to deck number 3 * 10 - 7 - 1 = 22, which is in range, so
    // category and value must be checked before they are combined.
    const std::pair<int, int> bad[] = {{-1, 1}, {4, 1}, {0, 0}, {0, 11}, {3, -7}};
    for (const auto& [category, value] : bad) {
        SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(value));
        EXPECT_FALSE(Card::FromCategoryValue(category, value));
    }
    EXPECT_FALSE(Card::FromDeckNumber(-1));
    EXPECT_FALSE(Card::FromDeckNumber(40));
}

TEST(Card, NamesAreUniqueCommaFreeAndReadBack) {
    std::set<std::string> names;
    for (int number = 0; number < Card::Count; ++number) {
        const Card card = Card::At(number);
        const std::string name = card.Name();
        EXPECT_EQ(name.find(','), std::string::npos);
        EXPECT_EQ(Card::FromName(name), card) << name;
        names.insert(name);
    }
    // The set drops duplicates, so 40 entries prove that no two cards share a name.
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(Card::FromCategoryValue(1, 7)->Name(), "Card_1_7");
    EXPECT_EQ(Card::FromCategoryValue(3, 10)->Name(), "Card_3_10");
}

TEST(Card, OtherTextsNameNoCard) {
    // Reading must accept only the exact written form: Card_1_07 holds a valid value but is not
    // how that card is written.
    const char* texts[] = {"",          "Card_",     "Card_1",    "Card_1_",   "Card_1_07",
                           "Card_4_1",  "Card_1_11", "Card_1_0",  "Card_01_1", "card_1_1",
                           "Card_1_1 ", "Card_-1_1", "Card_1_+1", "XCard_1_1", "Card_1_1_1"};
    for (const char* text : texts) {
        EXPECT_FALSE(Card::FromName(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace zumbra::rules
