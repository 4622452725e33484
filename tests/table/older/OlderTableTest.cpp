#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "foundation/abstract/ICardInputSwitch.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/ui/OlderLayout.h"
#include "table/older/ConnectionErrorController.h"
#include "table/older/GameOverviewController.h"
#include "table/storage/SavedMatchStore.h"
#include "tests/table/older/OlderTableFixture.h"

namespace {

using Marrowgate::UI::CentreOf;
using Marrowgate::UI::DrawnSize;
using oldertest::OlderTable;
using oldertest::Screen;
using platform::PlatformKind;

struct LayoutCase {
    Screen screen;
    const char* name;
};

class OlderTableLayout : public ::testing::TestWithParam<LayoutCase> {};

// The table spans [0, W] × [0, H] under a camera at its centre; the parts stand where the layout
// puts them, on every screen and platform kind.
TEST_P(OlderTableLayout, PutsEveryPartOnTheTable) {
    OlderTable table(GetParam().screen);
    table.StartFromMenu();
    Background_Controller& d = table.Driver();
    const engine::Vector2 size = DrawnSize(d.background.Get());
    const float W = size.x;
    const float H = size.y;
    EXPECT_NEAR(H, 16.0F * Marrowgate::UI::olderFitY, 1e-3);
    if (GetParam().screen.platform == PlatformKind::Desktop) {
        EXPECT_NEAR(W, 100.0F / (0.6875F * 16.0F), 1e-3);
    } else {
        // The screen the scene sees (a column of it where the app shows one).
        const engine::Screen& seen = table.runtime->Screen();
        const float aspect = static_cast<float>(seen.Width()) / static_cast<float>(seen.Height());
        EXPECT_NEAR(W / (H / Marrowgate::UI::olderFitY), aspect, 1e-3);
    }
    const engine::Rect bounds = d.background->GetComponent<engine::SpriteRenderer>()->Bounds();
    EXPECT_NEAR(bounds.x, 0.0F, 1e-3);
    EXPECT_NEAR(bounds.y, 0.0F, 1e-3);
    const engine::Vector3 camera = d.mCamera->Transform().Position();
    EXPECT_NEAR(camera.x, W / 2.0F, 1e-3);
    EXPECT_NEAR(camera.y, H / 2.0F, 1e-3);
    EXPECT_EQ(camera.z, -10.0F);
    EXPECT_NEAR(d.mCamera->GetComponent<engine::Camera>()->OrthographicSize(), H / 2.0F, 1e-3);

    for (const auto* bar :
         {&d.playerPlaceInformationBackground, &d.enemyPlaceInformationBackground}) {
        EXPECT_NEAR(DrawnSize(bar->Get()).y, 0.06125F * H, 1e-3);
    }
    const float header = DrawnSize(d.gameOverviewBackground.Get()).y;
    EXPECT_NEAR(header, 1.5F * 0.25F * 0.30F * H, 1e-3);
    EXPECT_NEAR(DrawnSize(d.backArrow.Get()).y, header / 1.3F, 1e-3);
    EXPECT_NEAR(CentreOf(d.backArrow.Get()).x, DrawnSize(d.backArrow.Get()).x / 2.0F, 1e-3);

    // The capture pile's own start does not undo the driver's placement.
    EXPECT_NEAR(CentreOf(d.stack.Get()).x, 0.875F * W, 1e-3);
    EXPECT_NEAR(DrawnSize(d.stack.Get()).x, 0.225F * W, 1e-3);

    // Every icon of a side gets icon 0's scale and sits one icon height above its count label.
    const float scale = d.playerScoreIcons[0]->Transform().LocalScale().x;
    for (const auto& icon : d.playerScoreIcons) {
        EXPECT_FLOAT_EQ(icon->Transform().LocalScale().x, scale);
        EXPECT_NEAR(CentreOf(icon.Get()).y - CentreOf(icon->Parent()).y, DrawnSize(icon.Get()).y,
                    1e-3);
    }
    const engine::GameObject* bar = d.playerPlaceInformationBackground.Get();
    EXPECT_NEAR(CentreOf(d.playerScoreIcons[0].Get()).y,
                CentreOf(bar).y + DrawnSize(d.playerScoreIcons[0].Get()).y / 2.0F, 1e-3);
    // The total score's caption under its number label, both where the layout puts them.
    const engine::GameObject* total = d.playerTotalScoreBackground.Get();
    EXPECT_NEAR(CentreOf(d.playerTotalScoreLabel.Get()).x,
                CentreOf(total).x - 0.35F * DrawnSize(total).x, 1e-3);
    EXPECT_NEAR(CentreOf(d.playerTotalScoreLabel->Child(0)).x,
                CentreOf(total).x + 0.175F * DrawnSize(total).x, 1e-3);

    // Parked until their animations bring them in.
    const engine::GameObject* form = d.finishFormBackground->Parent();
    EXPECT_NEAR(CentreOf(form).y, H + DrawnSize(d.finishFormBackground.Get()).y / 2.0F, 1e-3);
    EXPECT_NEAR(DrawnSize(d.finishFormBackground.Get()).x, 0.75F * W, 1e-3);
    EXPECT_LT(CentreOf(d.quorvexAdBackground.Get()).y, 0.0F);
    if (GetParam().screen.platform == PlatformKind::Desktop) {
        const engine::Rect left =
            d.blackBorderLeft->GetComponent<engine::SpriteRenderer>()->Bounds();
        const engine::Rect right =
            d.blackBorderRight->GetComponent<engine::SpriteRenderer>()->Bounds();
        EXPECT_NEAR(left.x + left.width, 0.0F, 1e-3);
        EXPECT_NEAR(right.x, W, 1e-3);
    } else {
        EXPECT_FALSE(d.blackBorderLeft->GetComponent<engine::SpriteRenderer>()->Enabled());
    }
    // The older arrival test holds only for positive targets.
    const auto& t = table.Table();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(table.Place(i).CardsXMiddle(), 0.0F) << i;
        EXPECT_GT(table.Place(i).CardsYMiddle(), 0.0F) << i;
    }
    EXPECT_GT(CentreOf(t.stack.Get()).y, 0.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OlderTableLayout,
    ::testing::Values(LayoutCase{{540, 960, PlatformKind::Android}, "Phone540"},
                      LayoutCase{{1080, 2340, PlatformKind::Android}, "Phone1080"},
                      LayoutCase{{1280, 720, PlatformKind::Android}, "PhoneWide"},
                      LayoutCase{{540, 960, PlatformKind::Desktop}, "Other540"},
                      LayoutCase{{1280, 720, PlatformKind::Desktop}, "Other1280"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        return std::string(param.param.name);
    });

// A card is as tall as 30 % of the table less the bar, unless it would then be wider than a
// quarter of the table.
TEST(OlderTableCards, ScaleByHeightOrByWidth) {
    OlderTable table;
    table.StartFromMenu();
    const engine::Vector2 card = DrawnSize(table.Table().exampleCard.Get());
    engine::GameObject& background = *table.Driver().background.Get();
    const engine::Vector2 size = DrawnSize(&background);
    // Every portrait table is narrow enough for the width rule.
    const float s = table.Place(1).InitCardScale();
    EXPECT_NEAR(s * card.x, 0.25F * size.x, 1e-3);
    EXPECT_FLOAT_EQ(table.Place(0).InitCardScale(), s);
    EXPECT_FLOAT_EQ(table.Place(2).InitCardScale(), 0.7F * s);
    // On a table more than twice as wide the height rule holds.
    const engine::Vector3 scale = background.Transform().LocalScale();
    background.Transform().SetLocalScale({2.0F * scale.x, scale.y, scale.z});
    const auto wide = table.Table().CardScale();
    ASSERT_TRUE(wide);
    const float bar = DrawnSize(table.Driver().playerPlaceInformationBackground.Get()).y;
    EXPECT_NEAR(*wide * card.y, 0.3F * size.y - bar, 1e-3);
    EXPECT_NEAR(bar, 0.06125F * size.y, 1e-3);
}

// Captures gather just above the player's bar; the computer's fly just below its own bar; the
// sweep banner spans three quarters of the table for a banner at scale 1.
TEST(OlderTableCards, FlightPointsAndTheSweepBannerFollowTheBars) {
    OlderTable table;
    table.StartFromMenu();
    const SinglePlayerGame_Controller& t = table.Table();
    const float W = DrawnSize(t.background.Get()).x;
    const float ch = DrawnSize(t.exampleCard.Get()).y;
    const float b = table.Place(1).InitCardScale();
    const engine::GameObject* player = t.playerPlaceInformationBackground.Get();
    const engine::GameObject* enemy = t.enemyPlaceInformationBackground.Get();
    EXPECT_NEAR(t.CollectionPoint().x, W / 2.0F, 1e-3);
    EXPECT_NEAR(t.CollectionPoint().y,
                CentreOf(player).y + DrawnSize(player).y / 2.0F + ch * b * 0.55F, 1e-3);
    EXPECT_NEAR(t.ComputerPileTarget().y,
                CentreOf(enemy).y - DrawnSize(enemy).y / 2.0F - ch * b * 0.25F, 1e-3);
    const auto scale = t.SweepBannerScale();
    ASSERT_TRUE(scale);
    EXPECT_NEAR(*scale * DrawnSize(t.zumbraBanner.Get()).x, 0.75F * W, 1e-3);
}

TEST(OlderTableCards, AReferenceCardWithoutSizeLogsAndKeepsTheScale) {
    OlderTable table;
    table.StartFromMenu();
    const float before = table.Place(1).InitCardScale();
    table.Table().exampleCard->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
    EXPECT_FALSE(table.Table().CardScale());
    EXPECT_TRUE(table.runtime.LogContains("has no drawn size"));
    EXPECT_FLOAT_EQ(table.Place(1).InitCardScale(), before);
}

TEST(OlderTableStart, WithoutACarrierPlaysSinglePlayerWithAWarning) {
    OlderTable table;
    table.StartWithoutCarrier();
    EXPECT_TRUE(table.runtime.LogContains("no object \"MainMenu_PersistantObject\""));
    EXPECT_EQ(table.Place(0).Cards().size(), 3U);
    ASSERT_TRUE(table.WaitForTurn());
}

// The announcement banner slides in at the start of a new match ("Game 1", "Round 1 / 6") and of
// a resumed one whose hands hold cards, while the dealer coin's two quarter-second steps run,
// before they hand out the first turn; a match saved between rounds, hands empty, resumes
// without it (the next round's deal announces that round later).
TEST(OlderTableStart, TheBannerComesBeforeTheCoinWhenBothHandsHoldCards) {
    struct Start {
        const char* what;
        int movesBeforeLeaving;  // negative: a new match
        bool banner;
    };
    const Start starts[] = {
        {"new match", -1, true},
        {"resumed after the deal", 0, true},
        {"resumed between rounds", 3, false},
    };
    constexpr int kCoinFrames = 30;  // 0.5 s at 60 frames a second
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        OlderTable table;
        if (start.movesBeforeLeaving >= 0) {
            table.StartFromMenu();
            for (int move = 0; move < start.movesBeforeLeaving; ++move) {
                ASSERT_TRUE(table.WaitForTurn());
                ASSERT_TRUE(table.PlayOneMove());
            }
            if (start.movesBeforeLeaving > 0) {
                ASSERT_TRUE(table.WaitForTurn());
            }
            ASSERT_TRUE(table.runtime.Tap("BackArrow"));
            table.runtime.Step(2);
            const auto saved =
                Marrowgate::Controllers::SavedMatchStore(table.runtime.Runtime()).LoadGame();
            ASSERT_TRUE(saved);
            ASSERT_EQ(saved->table.playerCards.empty(), !start.banner);
        }
        table.StartFromMenu();
        engine::GameObject& banner = *table.Table().gameOverview_Controller->AnnouncementBanner();
        const float parked = banner.Transform().Position().x;
        int frames = 0;
        int moved = -1;
        while (table.Table().init && frames < 600) {
            table.runtime.Step();
            ++frames;
            if (moved < 0 && banner.Transform().Position().x != parked) {
                moved = frames;
            }
        }
        ASSERT_FALSE(table.Table().init);
        if (!start.banner) {
            EXPECT_TRUE(moved < 0 || moved > kCoinFrames) << moved;
            continue;
        }
        EXPECT_GT(moved, 0);
        EXPECT_LE(moved, kCoinFrames);
        EXPECT_LT(kCoinFrames, frames);
        engine::GameObject* labels = table.runtime.Find("AnnouncmentBannerCanvas");
        ASSERT_NE(labels, nullptr);
        EXPECT_EQ(labels->Child(0)->GetComponent<engine::ui::Label>()->Text(), "Game 1");
        EXPECT_EQ(labels->Child(1)->GetComponent<engine::ui::Label>()->Text(), "Round 1 / 6");
    }
}

// Hears the bottom banner's hide requests.
struct BannerHides {
    int count = 0;
    void Handler(const Marrowgate::EventManagement::GameEvents::HideBannerEvent&) { ++count; }
};

// A banner loaded in the menu would cover the lower quarter of the player's hand.
TEST(OlderTableStart, HidesTheMenusBottomBannerWhenItStarts) {
    OlderTable table;
    BannerHides hides;
    auto& bus = table.runtime->Get<Marrowgate::EventManagement::EventManager>();
    bus.AddListener(Marrowgate::EventManagement::Listener<&BannerHides::Handler>(&hides));
    table.StartFromMenu();
    EXPECT_EQ(hides.count, 1);
    bus.RemoveListener(Marrowgate::EventManagement::Listener<&BannerHides::Handler>(&hides));
}

TEST(OlderTableStart, TheHouseAdvertSwitchesTheCardsOff) {
    OlderTable table;
    table.StartFromMenu();
    ASSERT_TRUE(table.WaitForTurn());
    auto* input =
        table.runtime.Find("Main Camera")->GetComponent<Marrowgate::Abstract::ICardInputSwitch>();
    ASSERT_NE(input, nullptr);
    input->SetCardInput(false);
    for (const auto& card : table.Place(0).Cards()) {
        EXPECT_FALSE(card->GetComponent<engine::HitBox>()->Enabled());
    }
    input->SetCardInput(true);
    EXPECT_TRUE(table.Place(0).Cards().front()->GetComponent<engine::HitBox>()->Enabled());
    EXPECT_NE(table.runtime.Find("Background"), nullptr);
    EXPECT_NE(table.runtime.Find("QuorvexAdBackground"), nullptr);
    EXPECT_NE(table.runtime.Find("QuorvexAdClose"), nullptr);
}

TEST(OlderTableStart, TheConnectionErrorPanelLeadsBackToTheMenu) {
    OlderTable table;
    table.StartFromMenu();
    auto& panel = *table.Driver().connectionError_Controller.Get();
    EXPECT_FALSE(panel.BackgroundSpriteRenderer()->Enabled());
    table.runtime->Get<Marrowgate::EventManagement::EventManager>().Raise(
        Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent());
    EXPECT_TRUE(panel.BackgroundSpriteRenderer()->Enabled());
    EXPECT_TRUE(panel.ConnectionErrorGrey()->Enabled());
    EXPECT_TRUE(panel.ConnectionErrorText()->Enabled());
    table.Carrier()->returnFromSinglePlayer = false;
    panel.ConnectionErrorButton()->Click();
    table.runtime.Step(2);
    EXPECT_EQ(table.runtime->Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(table.Carrier()->returnFromSinglePlayer);
}

}  // namespace
