/*
 * Fills places with cards and checks the three things a place decides for them: scale, position
 * and drawing order. AddCard and RemoveCard adjust the pile's scale, getCardsPositions lays out
 * rows from that scale, and ResizeCards writes it to the cards' transforms. The expected values
 * are worked out here from the card and area sizes instead of being read from the place. The base
 * scale and the pile's middle are set before filling, so each result depends only on the number of
 * cards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

// The reference card is 1.5 × 2.3 world units, the player's area 2.5 units tall.
constexpr float W = 1.5F;
constexpr float H = 2.3F;
constexpr float AreaHeight = 2.5F;

// Adds the cards with deck numbers 0 to count - 1, so a test can name the last one added as count
// - 1.
void Fill(TableFixture& fixture, Place_Controller& place, int count) {
    for (int n = 0; n < count; ++n) {
        place.AddCard(fixture.Card(n));
    }
}

struct ScaleCase {
    int cards;
    float baseScale;
    float expected;
};

class PileScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PileScale, ShrinksRowsToFourTenthsOfTheAreaNeverAboveTheBase) {
    const ScaleCase c = GetParam();
    TableFixture fixture;
    Place_Controller& place = fixture.Place(0);
    place.SetInitCardScale(c.baseScale);
    Fill(fixture, place, c.cards);
    EXPECT_NEAR(place.CardScale(), c.expected, 1e-5F);
    // The upper bound is checked apart from the tolerance above, which would let a scale slightly
    // over the base pass.
    EXPECT_LE(place.CardScale(), c.baseScale);
}

// From five cards on, four tenths of the area's height is shared among the rows and divided by the
// card height. Five cards make two rows: 2.5 × 0.4 / 2 / 2.3 ≈ 0.217. Nine make three rows, about
// 0.145, and thirteen make four, about 0.109. Counts 4 and 5 sit on either side of the rule, as do
// 8 and 9 for the third row. The last case has a base of 0.1, below 0.217, so the base wins.
INSTANTIATE_TEST_SUITE_P(FifthCardRule, PileScale,
                         ::testing::Values(ScaleCase{1, 0.9F, 0.9F}, ScaleCase{4, 0.9F, 0.9F},
                                           ScaleCase{5, 0.9F, AreaHeight * 0.4F / 2.0F / H},
                                           ScaleCase{8, 0.9F, AreaHeight * 0.4F / 2.0F / H},
                                           ScaleCase{9, 0.9F, AreaHeight * 0.4F / 3.0F / H},
                                           ScaleCase{13, 0.9F, AreaHeight * 0.4F / 4.0F / H},
                                           ScaleCase{5, 0.1F, 0.1F}));

TEST(PileScaleChanges, RemovingTheFifthCardRestoresTheBaseScaleAtOnce) {
    TableFixture fixture;
    Place_Controller& place = fixture.Place(0);
    place.SetInitCardScale(0.9F);
    Fill(fixture, place, 5);
    ASSERT_LT(place.CardScale(), 0.9F);
    // Going from five cards to four brings the base back without a separate call.
    place.RemoveCard(fixture.Card(4));
    EXPECT_FLOAT_EQ(place.CardScale(), 0.9F);
}

TEST(PileScaleChanges, APileOfFourOrFewerKeepsItsCurrentScaleWhenACardIsAdded) {
    TableFixture fixture;
    Place_Controller& place = fixture.Place(0);
    place.SetInitCardScale(0.9F);
    Fill(fixture, place, 5);
    const float shrunk = place.CardScale();
    // Emptying the pile this way and adding one card leaves the shrunk scale in force. Code that
    // wants the base scale for a new deal can't count on AddCard to restore it.
    place.RemoveAllCards();
    place.AddCard(fixture.Card(0));
    EXPECT_FLOAT_EQ(place.CardScale(), shrunk);
}

class PileLayout : public ::testing::TestWithParam<int> {};

// Rows of 4 (the last holds the rest) fill from the lowest upwards; every row is centred on
// the pile's x middle with its cards edge to edge, and the rows are centred on its y middle.
TEST_P(PileLayout, LaysRowsOfFourEdgeToEdgeCentredOnThePileMiddle) {
    const int count = GetParam();
    TableFixture fixture;
    Place_Controller& place = fixture.Place(1);
    place.SetInitCardScale(0.5F);
    place.SetCardsXMiddle(0.25F);
    place.SetCardsYMiddle(-0.5F);
    Fill(fixture, place, count);
    const float s = place.CardScale();
    const auto positions = place.getCardsPositions();
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(count));
    // Rounds up: 4 cards give 1 row, 5 give 2 and 9 give 3.
    const int rows = (count + 3) / 4;
    float ySum = 0.0F;
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const int first = row * 4;
        const int inRow = std::min(4, count - first);
        float xSum = 0.0F;
        for (int k = 0; k < inRow; ++k) {
            const auto p = positions[static_cast<std::size_t>(first + k)];
            xSum += p.x;
            EXPECT_FLOAT_EQ(p.y, positions[static_cast<std::size_t>(first)].y);
            if (k > 0) {
                // Neighbours are one scaled card width apart. Four cards at scale 0.5 are 0.75
                // apart, with centres at -0.875, -0.125, 0.625 and 1.375, whose mean is the pile's
                // middle of 0.25.
                EXPECT_NEAR(p.x - positions[static_cast<std::size_t>(first + k - 1)].x, W * s,
                            1e-5F);
            }
        }
        // Dividing by the row's own count means that a short last row must be centred too, not
        // aligned with the full rows.
        EXPECT_NEAR(xSum / static_cast<float>(inRow), 0.25F, 1e-5F);
        if (row > 0) {
            // The difference is taken from the row before and must be positive, so later rows lie
            // higher.
            EXPECT_NEAR(positions[static_cast<std::size_t>(first)].y -
                            positions[static_cast<std::size_t>(first - 4)].y,
                        H * s, 1e-5F);
        }
        ySum += positions[static_cast<std::size_t>(first)].y;
    }
    // Each row counts once here, however few cards it holds. An average over cards would be pulled
    // towards the full rows.
    EXPECT_NEAR(ySum / static_cast<float>(rows), -0.5F, 1e-5F);
}

// The counts cover part rows, exactly full rows and a lone card in a second or third row.
INSTANTIATE_TEST_SUITE_P(OneToThreeRows, PileLayout, ::testing::Values(1, 3, 4, 5, 8, 9));

TEST(PileLayoutEdge, AnEmptyPileHasNoPositions) {
    TableFixture fixture;
    EXPECT_TRUE(fixture.Place(1).getCardsPositions().empty());
}

TEST(PileLayoutEdge, ResizeAppliesTheCardScaleWithZeroDepth) {
    TableFixture fixture;
    Place_Controller& place = fixture.Place(2);
    place.SetInitCardScale(0.63F);
    Fill(fixture, place, 3);
    place.ResizeCards();
    for (const auto scale : place.GetCardsCurrentScale()) {
        EXPECT_FLOAT_EQ(scale.x, 0.63F);
        EXPECT_FLOAT_EQ(scale.y, 0.63F);
    }
    EXPECT_FLOAT_EQ(fixture.Card(0).Transform().LocalScale().z, 0.0F);
}

struct OrderCase {
    std::size_t place;
    Brontix::CardDrawingOrders added;
    Brontix::CardDrawingOrders reset;
};

class RestingOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RestingOrders, SelectablePlacesShowTheFaceTheOpponentsHandTheBack) {
    const OrderCase c = GetParam();
    TableFixture fixture;
    auto& card = fixture.CardControl(7);
    // These starting orders match no resting order, so any number left over from them shows what
    // AddCard didn't touch. Only the first and third change on adding: to 4 and 2 in the
    // selectable places, to 2 and 4 in the enemy's. ResetSortingOrderOfCards then sets all five.
    card.SetDrawingOrders({20, 21, 22, 23, 24});
    fixture.Place(c.place).AddCard(fixture.Card(7));
    EXPECT_EQ(card.DrawingOrders(), c.added);
    fixture.Place(c.place).ResetSortingOrderOfCards();
    EXPECT_EQ(card.DrawingOrders(), c.reset);
}

INSTANTIATE_TEST_SUITE_P(ThreePlaces, RestingOrders,
                         ::testing::Values(OrderCase{0, {4, 21, 2, 23, 24}, Brontix::FaceUpOrders},
                                           OrderCase{1, {4, 21, 2, 23, 24}, Brontix::FaceUpOrders},
                                           OrderCase{
                                               2, {2, 21, 4, 23, 24}, Brontix::FaceDownOrders}));

}  // namespace
}  // namespace tabletest
