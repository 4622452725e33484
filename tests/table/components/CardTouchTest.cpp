/*
 * Drives cards by simulated taps and stepped frames, then checks what they ask of the table and
 * where their tabs stand. A tap goes from the runtime to the card or its tab, which calls the
 * RecordingTable, and the tests count the recorded call strings. ShowDirectCard runs as a routine
 * on that table and moves the tab out or back, switching card input along the way. The
 * CardInputGuard tests look one level deeper, at which hit boxes a request for input really opens.
 */
#include <gtest/gtest.h>

#include "engine/HitBox.h"
#include "foundation/ads/AdPanelCounter.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

constexpr int Deck = 0;  // "Card_0_1"
constexpr float CardHeight = 2.3F;
const engine::Vector2 CardAt{0.0F, -3.0F};

class CardTouch : public ::testing::Test {
protected:
    // The card is put in the player's place first and then moved by hand, so that tap points can
    // be worked out from CardAt whatever position the place would give it.
    CardTouch() {
        fixture.Place(0).AddCard(fixture.Card(Deck));
        fixture.Card(Deck).Transform().SetPosition(engine::Vector3(CardAt));
    }

    Brontix::CardController& card() { return fixture.CardControl(Deck); }
    RecordingTable& table() { return fixture.Controller(); }
    void StartTab(bool out, bool afterDirectCardMove = false) {
        table().StartRoutine(card().ShowDirectCard(out, afterDirectCardMove));
    }
    void SlideOut() {
        StartTab(true);
        // The tab's hit box coming on marks the end of the slide. The limit of 600 steps makes a
        // stuck slide fail instead of hanging. A failed assertion here leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(fixture.runtime.StepUntil([this] { return card().TabHitBoxEnabled(); }, 600));
    }
    // A tap at a height above the card's centre, in card heights.
    void TapAtHeight(float cardHeights) {
        // The height is turned into world units and then into a screen point. For 0.7 the tap
        // lands at y = -3.0 + 0.7 × 2.3 = -1.39.
        fixture.runtime.TapAt(fixture.ScreenPoint({CardAt.x, CardAt.y + cardHeights * CardHeight}));
    }
    engine::Vector3 TabPosition() {
        return card().backCardRenderer->Owner().Transform().Position();
    }

    TableFixture fixture;
};

TEST_F(CardTouch, APressOnTheCardAsksTheTableToSelectIt) {
    ASSERT_TRUE(fixture.runtime.Tap("Card_0_1"));
    EXPECT_EQ(table().Count("SelectCard Card_0_1"), 1);
}

TEST_F(CardTouch, TheSlidTabStandsFourTenthsOfAFaceAboveTheCardWithInputBackOn) {
    SlideOut();
    // The expected height is -3.0 + 0.4 × 2.3 = -2.08.
    EXPECT_NEAR(TabPosition().y, CardAt.y + 0.4F * CardHeight, 1e-5F);
    // Input must go off before anything else is asked, and come back exactly once when the slide
    // is over.
    EXPECT_EQ(table().calls.front(), "EnableCards(false)");
    EXPECT_EQ(table().Count("EnableCards(true)"), 1);
}

// The face (order 4) lies over the tab (order 2): only the part of the tab that sticks out
// above the face lays the card down; the rest of the card still takes the press.
// Places scale cards flat, with depth 0.
TEST_F(CardTouch, TheTabSlidesOutOfAFlatScaledCard) {
    fixture.Card(Deck).Transform().SetLocalScale({0.6F, 0.6F, 0.0F});
    SlideOut();
    // The slide distance follows the card's scale: 0.4 × 0.6 × 2.3 = 0.552, which gives y =
    // -2.448. The zero depth must not spoil the tab's position on the way out or back.
    EXPECT_NEAR(TabPosition().y, CardAt.y + 0.4F * 0.6F * CardHeight, 1e-5F);
    StartTab(false);
    fixture.runtime.Step();
    EXPECT_NEAR(TabPosition().y, CardAt.y, 1e-5F);
}

TEST_F(CardTouch, OnlyTheTabsExposedPartLaysTheCardDown) {
    SlideOut();
    // The face ends half a card height above the centre. A tap at 0.2 therefore hits the face,
    // while one at 0.7 is above it and can only reach the tab.
    TapAtHeight(0.2F);
    EXPECT_EQ(table().Count("SelectCard Card_0_1"), 1);
    EXPECT_EQ(table().Count("DirectCardClicked Card_0_1"), 0);
    TapAtHeight(0.7F);
    EXPECT_EQ(table().Count("DirectCardClicked Card_0_1"), 1);
    EXPECT_EQ(table().Count("SelectCard Card_0_1"), 1);
}

TEST_F(CardTouch, ATapOnTheTabByNameLaysTheCardDown) {
    SlideOut();
    ASSERT_TRUE(fixture.runtime.Tap("Back"));
    EXPECT_EQ(table().Count("DirectCardClicked Card_0_1"), 1);
    EXPECT_EQ(table().Count("SelectCard Card_0_1"), 0);
}

TEST_F(CardTouch, ARetractedTabLosesItsHitBoxWhenTheRetractIsAsked) {
    SlideOut();
    StartTab(false);
    // No frame has been stepped yet, so the hit box must go off in the part of the routine that
    // runs as soon as it is started. Otherwise a tap in the same frame could still lay the card
    // down.
    EXPECT_FALSE(card().TabHitBoxEnabled());
    TapAtHeight(0.7F);
    EXPECT_EQ(table().Count("DirectCardClicked Card_0_1"), 0);
    fixture.runtime.Step();
    EXPECT_NEAR(TabPosition().y, CardAt.y, 1e-5F);
    // One request comes from the slide out and one from the retract.
    EXPECT_EQ(table().Count("EnableCards(true)"), 2);
}

TEST_F(CardTouch, ARetractAfterALayDownKeepsCardInputOff) {
    SlideOut();
    StartTab(false, true);
    fixture.runtime.Step(3);
    // The single request for input is the one SlideOut caused. After a lay-down the retract must
    // add none, and its last word on input is off.
    EXPECT_EQ(table().Count("EnableCards(true)"), 1);
    EXPECT_EQ(table().calls.back(), "EnableCards(false)");
}

TEST_F(CardTouch, ARetractSupersedesASlideStillUnderWay) {
    StartTab(true);
    fixture.runtime.Step(2);
    StartTab(false);
    // Sixty steps leave the abandoned slide time to do harm if it were still running: it would
    // move the tab out again, switch its hit box on or ask for input a second time.
    fixture.runtime.Step(60);
    EXPECT_FALSE(card().TabHitBoxEnabled());
    EXPECT_NEAR(TabPosition().y, CardAt.y, 1e-5F);
    EXPECT_EQ(table().Count("EnableCards(true)"), 1);
}

TEST_F(CardTouch, TheTabStandsStillWhileTheGameClockIsFrozen) {
    StartTab(true);
    fixture.runtime.Step(2);
    const float y = TabPosition().y;
    fixture.runtime->Time().SetTimeScale(0.0);
    // The frames go on while game time stands still, so a slide that counted frames instead of
    // game time would fail here. Once the scale is back to 1 the same slide finishes without being
    // restarted.
    fixture.runtime.Step(120);
    EXPECT_FLOAT_EQ(TabPosition().y, y);
    EXPECT_FALSE(card().TabHitBoxEnabled());
    fixture.runtime->Time().SetTimeScale(1.0);
    EXPECT_TRUE(fixture.runtime.StepUntil([this] { return card().TabHitBoxEnabled(); }, 600));
}

TEST_F(CardTouch, SelectingShowsTheOverlayAndDeselectingHidesIt) {
    card().Select(true);
    EXPECT_TRUE(card().selectedCardRenderer->Enabled());
    card().Select(false);
    EXPECT_FALSE(card().selectedCardRenderer->Enabled());
}

TEST(CardTouchAdvert, APressWhileTheAdvertCountdownShowsDoesNothing) {
    // The panel is created in the scene callback so that it is part of the scene the fixture
    // builds.
    TableFixture fixture({}, [](engine::Scene& scene) {
        scene.CreateObject("AdPanel").AddComponent<AdPanelCounter>();
    });
    ASSERT_NE(AdPanelCounter::Instance(), nullptr);
    fixture.Card(Deck).Transform().SetPosition(engine::Vector3(CardAt));
    AdPanelCounter::Instance()->isCounterShown = true;
    // Tap must still find the card and return true. The press is delivered but ignored, so the
    // zero count below doesn't come from a missed tap.
    ASSERT_TRUE(fixture.runtime.Tap("Card_0_1"));
    EXPECT_EQ(fixture.Controller().Count("SelectCard Card_0_1"), 0);
    AdPanelCounter::Instance()->isCounterShown = false;
    ASSERT_TRUE(fixture.runtime.Tap("Card_0_1"));
    EXPECT_EQ(fixture.Controller().Count("SelectCard Card_0_1"), 1);
}

bool HitBoxOn(TableFixture& fixture, int deckNumber) {
    return fixture.Card(deckNumber).GetComponent<engine::HitBox>()->Enabled();
}

TEST(CardInputGuard, OpensOnlyTheHandAndTheBoard) {
    TableFixture fixture;
    for (std::size_t place = 0; place < 3; ++place) {
        // Cards 0, 1 and 2 go to the player, the board and the enemy. The other 37 stay undealt
        // and must remain closed, as must the enemy's card.
        fixture.Place(place).AddCard(fixture.Card(static_cast<int>(place)));
    }
    auto& input = fixture.Controller().input;
    input.EnableCards(false);
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        EXPECT_FALSE(HitBoxOn(fixture, n));
    }
    input.EnableCards(true);
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(HitBoxOn(fixture, n), n == 0 || n == 1);
    }
}

TEST(CardInputGuard, KeepsEveryCardOffWhileAMoveIsInFlight) {
    TableFixture fixture;
    fixture.Place(0).AddCard(fixture.Card(0));
    auto& input = fixture.Controller().input;
    input.EnableCards(true);
    input.BeginMove();
    EXPECT_FALSE(HitBoxOn(fixture, 0));
    // A request made between BeginMove and EndMove is refused, which is why input is asked for
    // once more after EndMove.
    input.EnableCards(true);
    EXPECT_FALSE(HitBoxOn(fixture, 0));
    input.EndMove();
    input.EnableCards(true);
    EXPECT_TRUE(HitBoxOn(fixture, 0));
}

// A tab that ends its slide during a move asks for input, and gets none.
TEST(CardInputGuard, ATabEndingItsSlideDuringAMoveLeavesInputOff) {
    TableFixture fixture;
    fixture.Place(0).AddCard(fixture.Card(0));
    auto& card = fixture.CardControl(0);
    fixture.Controller().StartRoutine(card.ShowDirectCard(true, false));
    fixture.Controller().input.BeginMove();
    ASSERT_TRUE(fixture.runtime.StepUntil([&card] { return card.TabHitBoxEnabled(); }, 600));
    // The recorded request shows that the tab did ask, so the closed hit box is the guard's doing.
    // The tab's own hit box still opens, as the wait above relies on it.
    EXPECT_EQ(fixture.Controller().Count("EnableCards(true)"), 1);
    EXPECT_FALSE(HitBoxOn(fixture, 0));
}

}  // namespace
}  // namespace tabletest
