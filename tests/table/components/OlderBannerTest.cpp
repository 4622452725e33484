/*
 * Plays the older table's three banner routines and samples position, scale and colour at chosen
 * moments. The fixture supplies a background, which fixes the target point, and a banner showing
 * the same sprite, so sizes can be derived from the picture. Every routine is started on the table
 * controller and advanced by stepping the runtime. The tests check both the moments in between and
 * the state left behind, since a banner object can be shown again.
 */
#include <gtest/gtest.h>

#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

// The older table's picture spans x 0..5.2 and y 0..2.5 around its centre (2.6, 1.25); the
// banners and the form go to (2.6, 0.55 × 2.5).
class OlderBanners : public ::testing::Test {
protected:
    OlderBanners() {
        auto& scenes = fixture.runtime->Scenes();
        engine::GameObject& table = scenes.CreateObject("Background");
        table.Transform().SetPosition({2.6F, 1.25F, 0.0F});
        table.AddComponent<engine::SpriteRenderer>(Picture());
        // The background has to be handed over before a routine starts, as the target point and
        // the slide distances are measured from its picture.
        fixture.older->setBackground(&table);
        engine::GameObject& canvas = scenes.CreateObject("AnnouncmentBannerCanvas");
        gameLabel = &canvas.CreateChild("Game");
        roundLabel = &canvas.CreateChild("Round");
        banner = &scenes.CreateObject("Banner");
        banner->AddComponent<engine::SpriteRenderer>(Picture());
    }

    const engine::Sprite* Picture() {
        return fixture.runtime->Get<engine::SpriteLibrary>().Find("place_area_light");
    }
    engine::SpriteRenderer& BannerPicture() {
        return *banner->GetComponent<engine::SpriteRenderer>();
    }
    void Start(engine::Routine routine) { fixture.Controller().StartRoutine(std::move(routine)); }

    TableFixture fixture;
    engine::Handle<engine::GameObject> gameLabel;
    engine::Handle<engine::GameObject> roundLabel;
    engine::Handle<engine::GameObject> banner;
};

const engine::Vector2 Centre{2.6F, 0.55F * 2.5F};

TEST_F(OlderBanners, TheAnnouncementSlidesInHoldsSlidesOutAndIsParkedLeft) {
    Start(fixture.older->ShowAnnouncementBanner(*banner));
    // The comparison is exact, so the slide must finish on the target itself and not merely near
    // it.
    ASSERT_TRUE(fixture.runtime.StepUntil(
        [this] { return banner->Transform().Position().XY() == Centre; }, 600));
    const engine::Vector3 in = banner->Transform().Position();
    // Half a second later the banner must not have moved, which proves a hold between the two
    // slides.
    fixture.runtime.StepSeconds(0.5);
    EXPECT_EQ(banner->Transform().Position(), in);
    // With its centre half a width left of zero, the banner's right edge touches x = 0. For a
    // picture 5.2 wide that is x = -2.6.
    const float parkedX = -0.5F * BannerPicture().Bounds().width;
    ASSERT_TRUE(fixture.runtime.StepUntil(
        [this, parkedX] { return banner->Transform().Position().x == parkedX; }, 600));
    EXPECT_FLOAT_EQ(banner->Transform().Position().y, Centre.y);
    const float b = BannerPicture().Bounds().height;
    // The labels lie b/3 and b/6 on opposite sides of a common line, so they are b/2 apart: 1.25
    // for a height of 2.5.
    EXPECT_NEAR(gameLabel->Transform().Position().y - roundLabel->Transform().Position().y,
                b / 3.0F + b / 6.0F, 1e-5F);
    // The labels finish one picture width to the right of the centre, at x = 7.8, while the banner
    // itself is parked on the left.
    EXPECT_NEAR(gameLabel->Transform().Position().x, 2.6F + 5.2F, 1e-3F);
}

TEST_F(OlderBanners, TheSweepBannerGrowsBurstsAndEndsSwitchedOffAtFullColour) {
    // Switching the picture off first shows that the routine itself turns it on.
    BannerPicture().SetEnabled(false);
    Start(fixture.older->showZumbraBanner(*banner, 0.5F));
    EXPECT_TRUE(BannerPicture().Enabled());
    EXPECT_EQ(banner->Transform().LocalScale(), engine::Vector3(0.0F, 0.0F, 0.0F));
    fixture.runtime.StepSeconds(0.3);
    // The samples fall 0.3, 1.5 and 2.5 seconds after the start: grown to the requested scale,
    // then larger and fading, then over.
    EXPECT_FLOAT_EQ(banner->Transform().LocalScale().x, 0.5F);
    fixture.runtime.StepSeconds(1.2);
    EXPECT_GT(banner->Transform().LocalScale().x, 0.5F);
    EXPECT_LT(BannerPicture().GetColor().a, 1.0F);
    fixture.runtime.StepSeconds(1.0);
    EXPECT_FALSE(BannerPicture().Enabled());
    // Scale and alpha are put back after the burst. Without this the next showing would begin
    // swollen and half transparent.
    EXPECT_EQ(banner->Transform().LocalScale(), engine::Vector3(1.0F, 1.0F, 0.0F));
    EXPECT_EQ(BannerPicture().GetColor(), (engine::Color{1.0F, 1.0F, 1.0F, 1.0F}));
}

TEST_F(OlderBanners, TheFinishFormSlidesToTheCentreAndTheFirstShowingSchedulesTheAdvert) {
    // The plain showing runs first, so no advert call scheduled by the other one can be pending
    // when it is checked.
    for (bool firstTime : {false, true}) {
        SCOPED_TRACE(firstTime);
        // Moving the form away again keeps the second round from meeting the wait condition before
        // it has slid at all.
        banner->Transform().SetPosition({9.0F, 9.0F, 0.0F});
        Start(fixture.older->showFinishForm(*banner, firstTime));
        ASSERT_TRUE(fixture.runtime.StepUntil(
            [this] { return banner->Transform().Position().XY() == Centre; }, 600));
        fixture.runtime.Step();
        EXPECT_EQ(fixture.older->CallPending("ShowAdCountdownView"), firstTime);
    }
    EXPECT_TRUE(fixture.runtime.LogContains(
        "interstitial called from show finish form in animation controller"));
}

}  // namespace
}  // namespace tabletest
