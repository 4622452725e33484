/*
 * Builds a complete table through TableFixture and compares the resulting objects with the rules
 * core's card list. The deck number ties the checks together: it picks the rules card, the scene
 * object and the controller that must agree. The tests read the state as it stands right after
 * construction, before any card is dealt or any routine started, so they pin the starting point
 * that play builds on.
 */
#include <gtest/gtest.h>

#include "engine/HitBox.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "table/cards/DirectCardController.h"
#include "table/cards/StackController.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

TEST(CardTableBuilder, PutsDeckNumberKAtSlotKUnderFourCategoryGroups) {
    TableFixture fixture;
    ASSERT_EQ(fixture.table.cards.size(), 40U);
    const engine::GameObject& root = *fixture.table.cardsRoot;
    ASSERT_EQ(root.ChildCount(), 4U);
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        SCOPED_TRACE(n);
        const auto card = zumbra::rules::Card::At(n);
        engine::GameObject& object = fixture.Card(n);
        EXPECT_EQ(object.Name(), card.Name());
        // Integer division picks the group and the remainder picks the slot in it. Deck number 23
        // must be child 3 of group 2.
        EXPECT_EQ(object.Parent(), root.Child(static_cast<std::size_t>(n / 10)));
        EXPECT_EQ(object.SiblingIndex(), static_cast<std::size_t>(n % 10));
        const auto& controller = fixture.CardControl(n);
        EXPECT_EQ(controller.Category, card.Category());
        EXPECT_EQ(controller.Value, card.Value());
    }
    // CardSlots finds the cards again by walking the hierarchy, so its order must equal the order
    // in which the table stores them. A card under the wrong parent or sibling index would break
    // this match.
    EXPECT_EQ(Marrowgate::Controllers::CardSlots(root), fixture.table.cards);
}

TEST(CardTableBuilder, GivesEveryCardItsFivePicturesOnTheCardLayerAtRestingOrders) {
    TableFixture fixture;
    EXPECT_GT(fixture.runtime->Get<engine::SortingLayers>().IndexOf("CardLayer"), 0);
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        SCOPED_TRACE(n);
        engine::GameObject& card = fixture.Card(n);
        auto& controller = fixture.CardControl(n);
        EXPECT_EQ(controller.DrawingOrders(), Brontix::FaceUpOrders);
        ASSERT_NE(card.GetComponent<engine::HitBox>(), nullptr);
        EXPECT_TRUE(card.GetComponent<engine::HitBox>()->Enabled());
        engine::GameObject* back = card.Child(1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetComponent<engine::SpriteRenderer>(), controller.backCardRenderer.Get());
        EXPECT_NE(back->GetComponent<Brontix::DirectCardController>(), nullptr);
        // The tab carries its own controller but starts without input. The card's own hit box is
        // on, so a press on a fresh card reaches the card and not its tab.
        EXPECT_FALSE(controller.TabHitBoxEnabled());
        EXPECT_FALSE(controller.selectedCardRenderer->Enabled());
        for (const auto* part :
             {controller.coreCardRenderer.Get(), controller.frontBlackCardRenderer.Get(),
              controller.backCardRenderer.Get(), controller.selectedCardRenderer.Get()}) {
            // This is a fatal check because the next lines dereference the part.
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->SortingLayer(), "CardLayer");
            EXPECT_NE(part->GetSprite(), nullptr);
        }
        EXPECT_EQ(controller.coreCardRenderer->GetSprite()->name,
                  Marrowgate::Controllers::LightFaceName(zumbra::rules::Card::At(n)));
    }
}

TEST(CardTableBuilder, WiresThePlacesToTheBoardTheReferenceCardAndTheirAreas) {
    TableFixture fixture;
    const std::array<const char*, 3> names{"PlayerPlace", "BoardPlace", "EnemyPlace"};
    // The last place, the enemy's, is the one that can't be selected.
    const std::array<bool, 3> selectable{true, true, false};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Place_Controller& place = fixture.Place(p);
        EXPECT_EQ(place.Owner().Name(), names[p]);
        // Each place points to the board's controller, and the board's own link points to itself.
        EXPECT_EQ(place.boardPlaceController.Get(), &fixture.Place(1));
        EXPECT_EQ(place.isBoard, p == 1);
        EXPECT_EQ(place.IsSelectable(), selectable[p]);
        EXPECT_EQ(&place.exampleCard->Owner(), fixture.table.exampleCard.Get());
        EXPECT_GT(place.background->Bounds().height, 0.0F);
        EXPECT_EQ(fixture.Animations().PlaceAt(p), &place);
    }
    EXPECT_FALSE(fixture.table.stack->GetComponent<engine::HitBox>()->Enabled());
}

}  // namespace
}  // namespace tabletest
