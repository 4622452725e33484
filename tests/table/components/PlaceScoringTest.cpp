/*
 * Checks how a place turns captured cards into counters, and how those counters reach the score
 * board. Scored takes card objects, consults the board place for a sweep and adds to the place's
 * counters; UpdateScoreLabels then writes them as text. The highlight methods change only icon
 * colours. The fixture attaches a board of labels and icons to the player's place during the scene
 * build, and the tests work through that one place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

using zumbra::rules::Card;

// The player's place with a score board: five labels with an icon each, and the total.
class ScoreBoard : public ::testing::Test {
protected:
    ScoreBoard()
        : fixture({}, [this](engine::Scene& scene) {
              auto& board = scene.CreateObject("ScoreBoard");
              std::array<engine::Handle<engine::GameObject>, 5> labels;
              for (std::size_t i = 0; i < labels.size(); ++i) {
                  auto& label = board.CreateChild("Score" + std::to_string(i));
                  label.AddComponent<engine::ui::Label>();
                  label.CreateChild("Icon").AddComponent<engine::ui::Image>();
                  labels[i] = &label;
              }
              auto& total = board.CreateChild("Total").AddComponent<engine::ui::Label>();
              Place_Controller& place = *table().placeControllers[0];
              // The board goes in as plain objects while the scene is being built. The tests later
              // read the texts and icons through the place's own scoreLabelTexts and
              // scoreSpriteRenderers, so the order of this array fixes which counter appears
              // where.
              place.scoreLabels = labels;
              place.totalScoreLabel = &total;
          }) {}

    Marrowgate::Controllers::CardTable& table() { return fixture.table; }
    Place_Controller& player() { return fixture.Place(0); }
    std::string Label(std::size_t i) { return player().scoreLabelTexts[i]->Text(); }
    engine::Color Tint(std::size_t i) { return player().scoreSpriteRenderers[i]->GetColor(); }

    TableFixture fixture;
};

struct CaptureCase {
    const char* name;
    std::vector<Card> captured;
    bool boardLeftEmpty;
    bool withZumbra;
    // The six numbers stand for total, sweeps, seven of coins, sevens, coins and cards, in that
    // order.
    zumbra::rules::ScoreCounters expected;
};

// The category comes first and the value second. The result is dereferenced directly, which needs
// a valid pair.
const Card SevenOfCoins = *Card::FromCategoryValue(1, 7);
const Card SevenOfCups = *Card::FromCategoryValue(0, 7);
const Card EightOfCoins = *Card::FromCategoryValue(1, 8);
const Card KingOfSwords = *Card::FromCategoryValue(2, 10);
const Card FiveOfClubs = *Card::FromCategoryValue(3, 5);

TEST_F(ScoreBoard, CreditsCapturesThroughTheRulesCore) {
    // Eight of coins with seven of cups gives one seven, one coin and two cards. Seven and eight
    // of coins give one seven of coins, one seven, two coins and two cards. The last case empties
    // the board too, but withZumbra is false, so it earns no sweep. The total stays 0 throughout,
    // as Scored leaves it alone.
    const std::vector<CaptureCase> cases{
        {"capture leaving cards", {EightOfCoins, SevenOfCups}, false, true, {0, 0, 0, 1, 1, 2}},
        {"sweep", {KingOfSwords, FiveOfClubs}, true, true, {0, 1, 0, 0, 0, 2}},
        {"seven of coins", {SevenOfCoins, EightOfCoins}, false, true, {0, 0, 1, 1, 2, 2}},
        {"collection at game end", {FiveOfClubs, SevenOfCups}, true, false, {0, 0, 0, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and board carry over between cases, so both are reset first. Card 0 then stands
        // for what is left on the board; it isn't among the captured cards.
        player().SetCounters({});
        fixture.Place(1).RemoveAllCards();
        if (!c.boardLeftEmpty) {
            fixture.Place(1).AddCard(fixture.Card(0));
        }
        Marrowgate::Abstract::CardObjects objects;
        for (Card card : c.captured) {
            objects.emplace_back(&fixture.Card(card.DeckNumber()));
        }
        player().Scored(objects, c.withZumbra);
        EXPECT_EQ(player().Counters(), c.expected);
    }
    EXPECT_TRUE(fixture.runtime.LogContains("Zumbra: 1"));
}

TEST_F(ScoreBoard, ZeroingTheGameCountersKeepsTheTotal) {
    player().SetCounters({7, 2, 1, 3, 6, 21});
    player().SetScoresToZero();
    // Only the first number, the total, survives, because it runs across games while the rest
    // belong to one.
    EXPECT_EQ(player().Counters(), (zumbra::rules::ScoreCounters{7, 0, 0, 0, 0, 0}));
}

TEST_F(ScoreBoard, WritesTheCountersIntoTheirLabelsInBoardOrder) {
    // All six values differ, so two labels swapped by mistake would show. The labels run sweeps,
    // cards, sevens, coins, seven of coins, which isn't the order used by ScoreCounters.
    player().TotalScore = 9;
    player().ZumbraScore = 2;
    player().CardsScore = 21;
    player().SevenScore = 3;
    player().CoinScore = 6;
    player().CoinSevenScore = 1;
    player().UpdateScoreLabels();
    EXPECT_EQ(Label(0), "2");
    EXPECT_EQ(Label(1), "21");
    EXPECT_EQ(Label(2), "3");
    EXPECT_EQ(Label(3), "6");
    EXPECT_EQ(Label(4), "1");
    EXPECT_EQ(player().totalScoreLabel->Text(), "9");
}

TEST_F(ScoreBoard, TintsEachIconWithTheHighlightOrTheNormalColour) {
    using Highlight = void (Place_Controller::*)(bool);
    // The methods are listed in label order, so index i serves both the call and the icon it must
    // tint.
    const std::array<Highlight, 5> highlights{
        &Place_Controller::HighlightZumbraScore, &Place_Controller::HighlightCardsScore,
        &Place_Controller::HighlightSevenScore, &Place_Controller::HighlightCoinScore,
        &Place_Controller::HighlightCoinSevenScore};
    // Every icon gets the normal colour first, since the checks below compare icons that haven't
    // yet had their turn.
    for (Highlight highlight : highlights) {
        (player().*highlight)(false);
    }
    for (std::size_t i = 0; i < highlights.size(); ++i) {
        SCOPED_TRACE(i);
        (player().*highlights[i])(true);
        EXPECT_EQ(Tint(i), player().highlightedColor);
        // Looking only at later icons is enough: each earlier one was checked for the normal
        // colour at the end of its own round.
        for (std::size_t other = i + 1; other < highlights.size(); ++other) {
            EXPECT_EQ(Tint(other), player().normalColor);
        }
        (player().*highlights[i])(false);
        EXPECT_EQ(Tint(i), player().normalColor);
    }
}

}  // namespace
}  // namespace tabletest
