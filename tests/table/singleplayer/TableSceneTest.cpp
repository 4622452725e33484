/*
 * Drives the table scene under simulated time: a test builds its own GameScene, may save a
 * prepared match, loads the scene, then steps and taps objects by name before it reads state,
 * labels or sprites back. Save comes before Load so that the prepared match is the one on the
 * table. Time is stepped by the tests, so a delay can be checked on both sides of its limit. The
 * placement test at the end needs no scene.
 */
#include <gtest/gtest.h>

#include "engine/SpriteLibrary.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/helpers/StaticValues.h"
#include "table/scene/CardTableBuilder.h"
#include "table/singleplayer/PopupPlacement.h"
#include "tests/table/singleplayer/GameSceneFixture.h"

namespace singleplayertest {
namespace {

using zumbra::rules::Card;
using zumbra::rules::CardList;
using zumbra::rules::MatchState;

// The result is dereferenced unchecked, so pass only a category and value that name a card.
Card C(int category, int value) {
    return *Card::FromCategoryValue(category, value);
}

// The player to move with the 10 of coins in hand and only the 5 of cups on the board.
MatchState SweepAhead() {
    MatchState state;
    state.turn = true;
    state.table.playerCards = {C(1, 10), C(2, 2), C(3, 3)};
    state.table.boardCards = {C(0, 5)};
    state.table.enemyCards = {C(2, 4), C(3, 4), C(0, 4)};
    CardList used = state.table.playerCards;
    used.insert(used.end(), state.table.boardCards.begin(), state.table.boardCards.end());
    used.insert(used.end(), state.table.enemyCards.begin(), state.table.enemyCards.end());
    CardList rest;
    for (int n = 0; n < Card::Count; ++n) {
        if (std::find(used.begin(), used.end(), Card::At(n)) == used.end()) {
            rest.push_back(Card::At(n));
        }
    }
    // Taking the first 24 unused cards in index order gives the same deck on every run and no
    // duplicate of the 7 cards placed above; rest must hold at least 24.
    state.table.deckCards.assign(rest.begin(), rest.begin() + 24);
    state.table.playerScores.cardsScore = 5;
    state.table.enemyScores.cardsScore = 4;
    return state;
}

// Taking the only board card empties the board, which scores the sweep. The banner is still open
// at 0.9 s and gone at 0.9 + 0.2 = 1.1 s, which brackets its one second.
TEST(TableScene, SweepShowsTheZumbraBannerForOneSecond) {
    GameScene scene;
    scene.Save(SweepAhead());
    scene.Load();
    ASSERT_TRUE(scene.WaitForPlayer());
    scene.TapCard("Card_1_10");
    scene.TapCard("Card_0_5");
    scene.TapStack();
    ASSERT_EQ(scene.Open("PopupZumbraBanner").size(), 1U);
    EXPECT_EQ(scene.Place(0).ZumbraScore, 1);
    EXPECT_TRUE(scene.Table().iMadeLastMove);
    scene.runtime.StepSeconds(0.9);
    EXPECT_EQ(scene.Open("PopupZumbraBanner").size(), 1U);
    scene.runtime.StepSeconds(0.2);
    EXPECT_TRUE(scene.Open("PopupZumbraBanner").empty());
    EXPECT_TRUE(scene.Saved()->table.lastCapturer == zumbra::rules::Side::Player);
}

TEST(TableScene, AdvertCountdownIsScheduledAfterTheFirstDealAndFreezesClocksAndCards) {
    GameScene scene;
    scene.Load();
    ASSERT_TRUE(scene.runtime.StepUntil([&] { return !scene.Table().init; }, 2000));
    EXPECT_TRUE(scene.Table().CallPending("ShowAdCountdownView"));
    Marrowgate::Controllers::AdmobController::Instance()->IsInterstitialLoaded = true;
    ASSERT_TRUE(scene.WaitForPlayer());
    const AdPanelCounter* counter = AdPanelCounter::Instance();
    ASSERT_TRUE(scene.runtime.StepUntil([&] { return counter->isCounterShown; }, 60 * 70));
    EXPECT_EQ(scene.runtime->Time().TimeScale(), 0.0);

    // Both readings are taken once the time scale is already 0, so any later difference means a
    // clock ran during the freeze. The counter is checked again after 1.5 s to show that the wait
    // fell inside it.
    const int seconds = scene.Table().SecondsPlayed();
    const auto clock = scene.runtime.LabelText("TimeLabel");
    scene.runtime.Tap(scene.Place(0).Cards().front()->Name());
    scene.runtime.StepSeconds(1.5);
    EXPECT_TRUE(counter->isCounterShown);
    EXPECT_TRUE(scene.Table().selectedCards.empty());
    EXPECT_EQ(scene.Table().SecondsPlayed(), seconds);
    EXPECT_EQ(scene.runtime.LabelText("TimeLabel"), clock);
}

TEST(TableScene, CardsTakeNoTouchesBeforeTheFirstTurnDecision) {
    GameScene scene;
    scene.Save(SweepAhead());
    scene.Load();
    // The tap has to land while init is still true, and WaitForPlayer runs the scene past that
    // phase.
    ASSERT_TRUE(scene.Table().init);
    scene.runtime.Tap("Card_1_10");
    EXPECT_TRUE(scene.Table().selectedCards.empty());
    ASSERT_TRUE(scene.WaitForPlayer());
    EXPECT_FALSE(scene.Table().init);
}

// The saved state resumes a match already under way, unlike the fresh match above, where the call
// is pending once init clears.
TEST(TableScene, LaterRoundsScheduleNoFurtherCountdown) {
    GameScene scene;
    scene.Save(SweepAhead());
    scene.Load();
    ASSERT_TRUE(scene.WaitForPlayer());
    EXPECT_FALSE(scene.Table().CallPending("ShowAdCountdownView"));
}

// post is a plain function pointer, so the lambdas given for it can't capture; name becomes the
// suffix of the test's name.
struct ThemeEvent {
    const char* name;
    void (*post)(engine::Runtime&);
};

class ThemeFollowsTheDevice : public ::testing::TestWithParam<ThemeEvent> {};

TEST_P(ThemeFollowsTheDevice, ReSkinsTheCardsAndThePile) {
    GameScene scene;
    scene.Load();
    const auto& library = scene.runtime->Get<engine::SpriteLibrary>();
    const Card card = C(1, 7);
    // The renderers are looked up once, before any switch, so the new skin has to appear on these
    // same components.
    const auto* face = scene.runtime.Find(card.Name())->GetComponent<engine::SpriteRenderer>();
    const auto* pile = scene.runtime.Find("Stack")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(face->GetSprite(), library.Find(Marrowgate::Controllers::LightFaceName(card)));

    // The table starts light, so night goes first to make both passes a real change.
    for (const bool night : {true, false}) {
        SCOPED_TRACE(night ? "night" : "day");
        scene.device->night = night;
        GetParam().post(scene.runtime.Runtime());
        scene.runtime.Step();
        EXPECT_EQ(Marrowgate::Helpers::StaticValues::Instance()->themeFlag, night);
        EXPECT_EQ(face->GetSprite(),
                  library.Find(night ? Marrowgate::Controllers::DarkFaceName(card)
                                     : Marrowgate::Controllers::LightFaceName(card)));
        EXPECT_EQ(pile->GetSprite(), library.Find(night ? "stack_dark" : "stack_light"));
        EXPECT_EQ(scene.runtime.Find("Felt_dark") != nullptr, night);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, ThemeFollowsTheDevice,
    ::testing::Values(ThemeEvent{"Resume", [](engine::Runtime& r) { r.PostPause(false); }},
                      ThemeEvent{"Focus", [](engine::Runtime& r) { r.PostFocus(true); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TableScene, DriverInstanceIsAbsentOnceItsSceneIsGone) {
    GameScene scene;
    scene.Load();
    EXPECT_NE(Marrowgate::Controllers::GameController::Instance(), nullptr);
    scene.runtime.LoadScene("Menu");
    EXPECT_EQ(Marrowgate::Controllers::GameController::Instance(), nullptr);
}

TEST(TableScene, BackArrowLeavesForTheMenuAndKeepsTheSave) {
    GameScene scene;
    scene.Load();
    ASSERT_TRUE(scene.runtime.Tap("BackButton"));
    // The step after the tap lets the scene change take effect before the active scene is read.
    scene.runtime.Step();
    EXPECT_EQ(scene.runtime->Scenes().ActiveSceneName(), "Menu");
    EXPECT_TRUE(scene.Saved().has_value());
}

TEST(TableScene, NamesAndCaptionsComeFromTheTexts) {
    GameScene scene;
    scene.Load();
    EXPECT_EQ(scene.runtime.LabelText("PlayerName"), "Player");
    EXPECT_EQ(scene.runtime.LabelText("EnemyName"), "Computer");
    EXPECT_EQ(scene.runtime.LabelText("PlayerTotalScoreLabel"), "Points");
    EXPECT_EQ(scene.runtime.LabelText("PlayerTotalScore"), "0");
    EXPECT_EQ(scene.runtime.LabelText("GameLabel"), "Game 1");
    EXPECT_EQ(scene.runtime.LabelText("RoundLabel"), "Round 1 / 6");
}

// screenHeight and safeArea are screen measures that scale divides; player and enemy are area
// heights already in canvas units.
struct Placement {
    float screenHeight;
    float scale;
    float player;
    float enemy;
    float safeArea;
    float expected;
};

// With scale 1 the formula of the header's popups; at other scales the screen height and the
// safe-area offset count in canvas units like the areas' heights.
TEST(PopupPlacement, CentresBetweenTheAreasInCanvasUnits) {
    // The height cancels out, leaving (294 - 240) / 2 = 27 less half the safe area. In the third
    // case 80 / 2 = 40 canvas units, so the result is 27 - 20 = 7, as in the second case at scale
    // 1.
    const Placement cases[] = {
        {960.0F, 1.0F, 294.0F, 240.0F, 0.0F, 294.0F + (960.0F - 534.0F) * 0.5F - 480.0F},
        {960.0F, 1.0F, 294.0F, 240.0F, 40.0F, 27.0F - 20.0F},
        {1920.0F, 2.0F, 294.0F, 240.0F, 80.0F, 27.0F - 20.0F},
        {2400.0F, 2.0F, 294.0F, 240.0F, 0.0F, 294.0F + (1200.0F - 534.0F) * 0.5F - 600.0F},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenHeight) + " at scale " + std::to_string(c.scale));
        EXPECT_FLOAT_EQ(Marrowgate::Helpers::PopupYBetweenAreas(c.screenHeight, c.scale, c.player,
                                                                c.enemy, c.safeArea),
                        c.expected);
    }
}

}  // namespace
}  // namespace singleplayertest
