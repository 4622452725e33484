/*
 * Checks how pressing a card changes the selection and which card tabs move as a result. PressCard
 * gets the current selection, the pressed card and the hand, and returns a step with the new
 * selection, which the caller passes in again at the next press. Fields that a case leaves out are
 * expected to be empty or false.
 */
#include "table/rules/Selection.h"

#include <gtest/gtest.h>

#include "tests/table/rules/TestCards.h"

namespace zumbra::rules {
namespace {

using test::C;

const Card kHand5 = C(0, 5);
const Card kHand8 = C(0, 8);
const Card kBoard10 = C(2, 10);
const Card kBoard7 = C(3, 7);
const Card kBoard3 = C(2, 3);
// PressCard learns from this list which cards belong to the hand; the others in the cases are
// board cards.
const CardList kHand = {kHand5, kHand8};

// A tab slides out only when the new selection is a single hand card. The glowing selections pair
// a hand card with a board card and sum to 15, such as 7 + 8; the last case also sums to 15 but
// has no hand card, so the pile stays dark.
TEST(PressCard, FollowsTheSelectionRules) {
    struct Case {
        const char* name;
        CardList selected;
        Card pressed;
        SelectionStep expected;
    } cases[] = {
        {"first hand card slides its tab out",
         {},
         kHand5,
         {.selected = {kHand5}, .newlySelected = kHand5, .slideOut = kHand5}},
        {"selected hand card is deselected and retracted",
         {kHand5},
         kHand5,
         {.deselected = {kHand5}, .retract = {kHand5}}},
        {"second hand card replaces the first",
         {kHand5},
         kHand8,
         {.selected = {kHand8},
          .newlySelected = kHand8,
          .deselected = {kHand5},
          .retract = {kHand5},
          .slideOut = kHand8}},
        {"replacing beside board cards slides nothing out",
         {kBoard7, kHand5},
         kHand8,
         {.selected = {kBoard7, kHand8},
          .newlySelected = kHand8,
          .deselected = {kHand5},
          .retract = {kHand5},
          .capturePileGlows = true}},
        {"hand card after board cards retracts its tab",
         {kBoard10},
         kHand5,
         {.selected = {kBoard10, kHand5},
          .newlySelected = kHand5,
          .retract = {kHand5},
          .capturePileGlows = true}},
        {"board card retracts every tab",
         {kHand5},
         kBoard10,
         {.selected = {kHand5, kBoard10},
          .newlySelected = kBoard10,
          .retract = {kHand5, kBoard10},
          .capturePileGlows = true}},
        {"deselecting a board card back to one hand card slides it out",
         {kHand8, kBoard3},
         kBoard3,
         {.selected = {kHand8}, .deselected = {kBoard3}, .slideOut = kHand8}},
        {"deselecting a board card leaving board cards slides nothing",
         {kBoard3, kBoard7},
         kBoard3,
         {.selected = {kBoard7}, .deselected = {kBoard3}}},
        {"board cards alone never light the pile",
         {kBoard7},
         C(2, 8),
         {.selected = {kBoard7, C(2, 8)}, .newlySelected = C(2, 8), .retract = {kBoard7, C(2, 8)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PressCard(c.selected, c.pressed, kHand), c.expected);
    }
}

TEST(PressCard, NeverHoldsTwoHandCards) {
    CardList selected;
    // Feeds each result into the next press. The third, fifth and sixth presses are hand cards
    // that follow a different hand card, with board cards pressed in between or not, so
    // replacement is tried both ways.
    for (const Card pressed : {kHand5, kBoard10, kHand8, kBoard7, kHand5, kHand8}) {
        selected = PressCard(selected, pressed, kHand).selected;
        const auto handCards = std::count_if(selected.begin(), selected.end(), [](Card card) {
            return card == kHand5 || card == kHand8;
        });
        EXPECT_LE(handCards, 1);
    }
}

}  // namespace
}  // namespace zumbra::rules
