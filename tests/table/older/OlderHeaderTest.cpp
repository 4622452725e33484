/*
 * Checks the older table's round header and finish form. The mappings from deck size to round and
 * from language to banner index are tested directly; the rest runs on a table started from the
 * menu, with the header and the form reached through its driver. Header texts are overwritten with
 * marker words to see whether an update writes them again.
 */
#include <gtest/gtest.h>

#include "table/older/FinishFormController.h"
#include "table/older/GameOverviewController.h"
#include "tests/table/older/OlderTableFixture.h"

namespace {

using Brontix::FinishFormController;
using Brontix::GameOverviewController;

TEST(OlderHeader, TheRoundFollowsTheDeck) {
    // Both ends of each round are listed: from 30 cards up it is round 1, then every six cards
    // fewer begin another, so 29 to 24 is round 2 and 5 to 0 is round 6.
    const std::pair<std::size_t, int> cases[] = {{40, 1}, {30, 1}, {29, 2}, {24, 2},
                                                 {23, 3}, {18, 3}, {17, 4}, {12, 4},
                                                 {11, 5}, {6, 5},  {5, 6},  {0, 6}};
    for (const auto& [deck, round] : cases) {
        EXPECT_EQ(GameOverviewController::RoundOf(deck), round) << deck;
    }
}

TEST(OlderFinishForm, BannersByLanguageIndexAndPointsText) {
    // Index 5 belongs to English and also serves a language without an index of its own, such as
    // Russian.
    const std::pair<const char*, std::size_t> cases[] = {
        {"German", 0},  {"Portuguese", 1}, {"French", 2},  {"Italian", 3},
        {"Spanish", 4}, {"English", 5},    {"Russian", 5}, {"", 5}};
    for (const auto& [language, index] : cases) {
        EXPECT_EQ(FinishFormController::LanguageIndex(language), index) << language;
    }
}

// The header at the running table: an unchanged round only recolours, a later round is announced
// once, exactly one arrow is drawn.
TEST(OlderHeader, AnnouncesALaterRoundOnceAndDrawsOneArrow) {
    oldertest::OlderTable table;
    table.StartFromMenu();
    ASSERT_TRUE(table.WaitForTurn());
    GameOverviewController& header = *table.Driver().gameOverview_Controller.Get();
    // Counts the enabled arrows of both names, so a result of 1 rules out two at once as well as
    // none.
    const auto arrows = [&header] {
        return static_cast<int>(header.PlayerNameTurnArrow->Enabled()) +
               static_cast<int>(header.EnemyNameTurnArrow->Enabled());
    };
    EXPECT_EQ(arrows(), 1);
    EXPECT_TRUE(header.PlayerNameTurnArrow->Enabled());
    EXPECT_EQ(header.PlayerName->GetColor().g, GameOverviewController::TurnColour.g);
    // A marker text: an update within the same round must leave the announcement alone.
    header.announcementBannerRoundLabel->SetText("untouched");
    header.UpdateGameOverview();
    EXPECT_EQ(header.announcementBannerRoundLabel->Text(), "untouched");
    EXPECT_EQ(header.roundLabel->Text(), "Round 1 / 6");
    header.SetTurnArrow(false);
    EXPECT_EQ(arrows(), 1);
    EXPECT_TRUE(header.EnemyNameTurnArrow->Enabled());

    // A match resumed in round 4: the first update, with Round still 1, announces round 4 once.
    header.Round = 1;
    auto& deck = table.Table().deckCards;
    // Twelve cards is the smallest deck still in round 4; with 11 the round would be 5.
    deck.resize(12);
    header.UpdateGameOverview();
    EXPECT_EQ(header.announcementBannerRoundLabel->Text(), "Round 4 / 6");
    EXPECT_EQ(header.Round, 4);
    header.announcementBannerRoundLabel->SetText("once");
    header.UpdateGameOverview();
    EXPECT_EQ(header.announcementBannerRoundLabel->Text(), "once");
}

TEST(OlderFinishForm, WritesThePointsAndTheLanguagesBanner) {
    oldertest::OlderTable table;
    table.device->language = "Spanish";
    table.StartFromMenu();
    FinishFormController& form = *table.Driver().finishForm_Controller.Get();
    EXPECT_FALSE(form.IsShown());
    form.SetEnemyName("Computer");
    form.SetPoints(12, 9);
    form.SetWin();
    EXPECT_TRUE(form.IsShown());
    EXPECT_EQ(form.finishFormPoints->Text(), "12 : 9");
    EXPECT_EQ(form.finishFormBanner->GetSprite()->name, "banner_win_es");
    form.SetLose();
    EXPECT_EQ(form.finishFormBanner->GetSprite()->name, "banner_lose_es");
    EXPECT_EQ(form.finishFormMedall->GetSprite(), form.loseMedall);
}

}  // namespace
