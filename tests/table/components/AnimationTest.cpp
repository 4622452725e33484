/*
 * Runs the card-table animations of a newer and an older controller on simulated frames and checks
 * where cards end, how long that takes, which sounds play and which callback reaches the table.
 * Deal puts ten cards on the three places without moving them, so a routine started afterwards has
 * a real way to glide. The parameterised suites put both controllers through the same checks,
 * while the others pin down timing and order for single routines. Frames pass only when a test
 * steps the runtime, directly or through StepUntilCalled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/bus/EventManager.h"
#include "foundation/events/SoundEvents.h"
#include "tests/table/components/TableFixture.h"

namespace tabletest {
namespace {

using Marrowgate::Abstract::CardObjects;
using Marrowgate::Enums::SfxType;

// Where the piles lie. The older table has positive coordinates only, as its finish test needs.
struct Layout {
    // In the order of Place(p): hand, board, opponent.
    std::array<engine::Vector2, 3> middles;
    engine::Vector2 collection;
    engine::Vector2 stack;
};
const Layout NewerTable{
    {{{-0.4F, -3.2F}, {0.0F, 0.3F}, {-0.5F, 3.3F}}}, {0.0F, -1.0F}, {2.4F, -3.2F}};
const Layout OlderTable{{{{3.0F, 2.0F}, {3.0F, 5.0F}, {3.0F, 8.0F}}}, {3.0F, 4.0F}, {5.0F, 1.0F}};

// Hand: deck numbers 0..2, board 3..6, opponent 7..9; every card still at the deck's origin.
void Deal(TableFixture& f, const Layout& layout) {
    // One scale for each place, in the same order; the opponent's cards are smaller.
    const std::array<float, 3> scales{0.8F, 0.8F, 0.56F};
    // The ranges are half-open: {3, 7} gives the board numbers 3 to 6.
    const std::array<std::pair<int, int>, 3> ranges{{{0, 3}, {3, 7}, {7, 10}}};
    for (std::size_t p = 0; p < 3; ++p) {
        Place_Controller& place = f.Place(p);
        place.SetInitCardScale(scales[p]);
        place.SetCardsXMiddle(layout.middles[p].x);
        place.SetCardsYMiddle(layout.middles[p].y);
        for (int n = ranges[p].first; n < ranges[p].second; ++n) {
            place.AddCard(f.Card(n));
        }
    }
}

CardObjects Objects(TableFixture& f, std::initializer_list<int> deckNumbers) {
    CardObjects objects;
    for (int n : deckNumbers) {
        objects.emplace_back(&f.Card(n));
    }
    return objects;
}

// The capture of hand card 0 with board cards 3 and 4, already taken off their places.
CardObjects TakeCapture(TableFixture& f) {
    // After a full deal the hand keeps 1 and 2 and the board keeps 5 and 6, so this capture does
    // not clear the board.
    f.Place(0).RemoveCard(f.Card(0));
    f.Place(1).RemoveCard(f.Card(3));
    f.Place(1).RemoveCard(f.Card(4));
    return Objects(f, {0, 3, 4});
}

engine::GameObject& LayDown(TableFixture& f) {
    f.Place(0).RemoveCard(f.Card(0));
    // The card joins the end of the board's list, so after a full deal its target is the last of
    // five positions.
    f.Place(1).AddCard(f.Card(0));
    return f.Card(0);
}

struct RoutineCase {
    const char* name;
    bool older;
    // A plain function pointer is enough: the lambdas below capture nothing and are handed the
    // fixture, which each test builds for itself.
    engine::Routine (*start)(TableFixture&);
    // The name under which the fixture's controller counts the routine's closing call.
    const char* callback;
};

const std::vector<RoutineCase>& Routines() {
    static const std::vector<RoutineCase> cases{
        {"ShowDealerCoin", false, [](TableFixture& f) { return f.Animations().ShowDealerCoin(); },
         "ShowDealerCoinFinished"},
        {"MoveDealerCoin", false,
         [](TableFixture& f) { return f.Animations().MoveDealerCoin(true); },
         "MoveDealerCoinFinished"},
        {"RenderPlaces", false, [](TableFixture& f) { return f.Animations().RenderPlaces(); },
         "NextRound"},
        {"ShowDirectCardMove", false,
         [](TableFixture& f) { return f.Animations().ShowDirectCardMove(LayDown(f)); },
         "NextRound"},
        {"ShowNormalMove", false,
         [](TableFixture& f) {
             return f.Animations().ShowNormalMove(TakeCapture(f), NewerTable.collection,
                                                  NewerTable.stack, true);
         },
         "NextRound"},
        {"MakeCollectionMove", false,
         [](TableFixture& f) {
             return f.Animations().MakeCollectionMove(f.Place(1).Cards(), NewerTable.collection,
                                                      NewerTable.stack);
         },
         "MakeCollectionMoveCallback"},
        {"HideCards", false,
         [](TableFixture& f) { return f.Animations().HideCards(f.table.cards); },
         "HideCardsCallback"},
        {"showDealerCoin", true, [](TableFixture& f) { return f.older->showDealerCoin(); },
         "ShowDealerCoinFinished"},
        {"moveDealerCoin", true, [](TableFixture& f) { return f.older->moveDealerCoin(false); },
         "MoveDealerCoinFinished"},
        {"renderPlaces", true, [](TableFixture& f) { return f.older->renderPlaces(); },
         "NextRound"},
        {"showDirectCardMove", true,
         [](TableFixture& f) { return f.older->showDirectCardMove(LayDown(f)); }, "NextRound"},
        {"showNormalMove", true,
         [](TableFixture& f) {
             return f.older->showNormalMove(TakeCapture(f), OlderTable.collection, OlderTable.stack,
                                            true);
         },
         "NextRound"},
        {"makeCollectionMove", true,
         [](TableFixture& f) {
             return f.older->makeCollectionMove(f.Place(1).Cards(), OlderTable.collection,
                                                OlderTable.stack);
         },
         "MakeCollectionMoveCallback"},
        {"hideCards", true, [](TableFixture& f) { return f.older->hideCards(f.table.cards); },
         "HideCardsCallback"},
    };
    return cases;
}

class EveryAnimation : public ::testing::TestWithParam<RoutineCase> {
protected:
    EveryAnimation() { Deal(fixture, GetParam().older ? OlderTable : NewerTable); }

    void Start(engine::Component& host) { host.StartRoutine(GetParam().start(fixture)); }
    int Callbacks() { return fixture.Controller().Count(GetParam().callback); }
    // Two entries per card, position and then scale, so a card that only shrinks counts as
    // movement as well.
    std::vector<engine::Vector3> Positions() {
        std::vector<engine::Vector3> positions;
        for (const auto& card : fixture.table.cards) {
            positions.push_back(card->Transform().Position());
            positions.push_back(card->Transform().LocalScale());
        }
        return positions;
    }

    TableFixture fixture;
};

TEST_P(EveryAnimation, CallsTheTableBackOnceAtItsEnd) {
    Start(fixture.Controller());
    ASSERT_TRUE(fixture.StepUntilCalled(GetParam().callback));
    // Three hundred more frames give a second, unwanted callback time to show up.
    fixture.runtime.Step(300);
    EXPECT_EQ(Callbacks(), 1);
    // A glide that runs out of time can also end in a callback, so the log has to show that the
    // cards really arrived.
    EXPECT_FALSE(fixture.runtime.Log().Contains("glide did not arrive", engine::LogLevel::Error));
}

TEST_P(EveryAnimation, StandsStillWhileTheGameClockIsFrozen) {
    // The clock is frozen, and one step taken, before the routine starts, so that it meets no
    // frame in which game time passes.
    fixture.runtime->Time().SetTimeScale(0.0);
    fixture.runtime.Step();
    Start(fixture.Controller());
    fixture.runtime.Step();
    // Taken after the start call and one frame, so that setup done there does not count as
    // movement.
    const auto frozen = Positions();
    fixture.runtime.Step(900);
    EXPECT_EQ(Callbacks(), 0);
    EXPECT_EQ(Positions(), frozen);
    fixture.runtime->Time().SetTimeScale(1.0);
    // The same routine, not a new one, must still reach its end once time runs again.
    EXPECT_TRUE(fixture.StepUntilCalled(GetParam().callback));
}

TEST_P(EveryAnimation, EndsWithoutACallbackWhenItsHostGoes) {
    // The host is a separate component and not the controller, so destroying its object leaves the
    // controller there to count callbacks.
    Start(*fixture.routineHost);
    fixture.runtime.Step(3);
    fixture.routineHost->Owner().Destroy();
    fixture.runtime.Step(900);
    EXPECT_EQ(Callbacks(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothControllers, EveryAnimation, ::testing::ValuesIn(Routines()),
                         [](const auto& routine) { return std::string(routine.param.name); });

class Relayout : public ::testing::Test {
protected:
    Relayout() { Deal(fixture, NewerTable); }

    double GameTime() { return fixture.runtime->Time().GameTime(); }

    TableFixture fixture;
};

TEST_F(Relayout, PointsTheTurnArrowInsideTheStartCallAndEndsOnEveryTarget) {
    fixture.Controller().StartRoutine(fixture.Animations().RenderPlaces());
    // No frame has been stepped yet: the routine runs up to its first wait inside StartRoutine.
    ASSERT_EQ(fixture.Controller().calls, std::vector<std::string>{"SetTurnArrow"});
    EXPECT_TRUE(fixture.runtime.LogContains("Render Places"));
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Place_Controller& place = fixture.Place(p);
        EXPECT_EQ(place.getCardsCurrentPositions(), place.getCardsPositions());
        for (const auto scale : place.GetCardsCurrentScale()) {
            EXPECT_EQ(scale, (engine::Vector2{place.CardScale(), place.CardScale()}));
        }
    }
    // Card 8 is one of the opponent's, so it must end face down.
    EXPECT_EQ(fixture.CardControl(8).DrawingOrders(), Brontix::FaceDownOrders);
}

TEST_F(Relayout, TakesItsMinimumTimeAndOneMoreFrameWhenNothingMoves) {
    for (std::size_t p = 0; p < 3; ++p) {
        Place_Controller& place = fixture.Place(p);
        const auto targets = place.getCardsPositions();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // Cards already on their targets and, after ResizeCards, at their scale leave the
            // routine nothing to do but wait out its minimum.
            place.Cards()[i]->Transform().SetPosition(engine::Vector3(targets[i]));
        }
        place.ResizeCards();
    }
    const double began = GameTime();
    fixture.Controller().StartRoutine(fixture.Animations().RenderPlaces());
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    // Ending at 0.15 s sharp would fail. With the extra frame the time comes to at least 0.15 s
    // plus one Frame, and asking for only half a frame leaves room for rounding.
    EXPECT_GT(GameTime() - began, 0.15 + TableFixture::Frame * 0.5);
}

TEST_F(Relayout, KeepsToThePlaceListsWhenOneShrinksMidWay) {
    fixture.Controller().StartRoutine(fixture.Animations().RenderPlaces());
    fixture.runtime.Step(3);
    // The board drops from four cards to one, number 3, while the routine is under way, so a count
    // or list kept from its start would no longer fit.
    for (int n : {4, 5, 6}) {
        fixture.Place(1).RemoveCard(fixture.Card(n));
    }
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    EXPECT_EQ(fixture.Place(1).Cards().size(), 1U);
}

// A card glides by clamp(dt × 15 × rate) of its remaining way each frame: the re-layout's rate
// is 0.5, the lay-down's 1.
TEST_F(Relayout, GlidesAtHalfTheLayDownsRate) {
    const engine::Vector2 target = fixture.Place(0).getCardsPositions()[1];
    fixture.Controller().StartRoutine(fixture.Animations().RenderPlaces());
    // The start call already makes the first glide step, and the card set out from the origin, so
    // its position is simply the covered share of the target.
    const engine::Vector3 after = fixture.Card(1).Transform().Position();
    // With a Frame of 1/60 s, for example, k would be 0.125, an eighth of the way, where the
    // lay-down's rate would cover a quarter.
    const float k = static_cast<float>(TableFixture::Frame * 15.0 * 0.5);
    EXPECT_NEAR(after.x, target.x * k, 1e-5F);
    EXPECT_NEAR(after.y, target.y * k, 1e-5F);
}

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::GameEvents::PlaySfxEvent;

class Capture : public ::testing::Test {
protected:
    struct SoundLog {
        std::vector<SfxType> heard;
        void Heard(const PlaySfxEvent& e) { heard.push_back(e.SfxType); }
    };

    Capture() {
        Deal(fixture, NewerTable);
        EventManager::Instance().AddListener<PlaySfxEvent>(Listener());
    }
    // The event manager is reached through a shared instance that outlives the fixture, so the
    // listener must go before sounds is destroyed; otherwise a later sound would call into a dead
    // object.
    ~Capture() override { EventManager::Instance().RemoveListener<PlaySfxEvent>(Listener()); }

    Marrowgate::EventManagement::EventDelegate<PlaySfxEvent> Listener() {
        // Adding and removing both build their delegate here, which keeps the two bound to the
        // same method and object.
        return Marrowgate::EventManagement::EventDelegate<PlaySfxEvent>::Bind<&SoundLog::Heard>(
            &sounds);
    }
    void Start(CardObjects cards) {
        fixture.Controller().StartRoutine(fixture.Animations().ShowNormalMove(
            std::move(cards), NewerTable.collection, NewerTable.stack, true));
    }
    engine::Vector3 At(int n) { return fixture.Card(n).Transform().Position(); }

    TableFixture fixture;
    SoundLog sounds;
};

TEST_F(Capture, FliesTheCardsOneAfterAnotherThenShrinksThemBeforeTheRelayout) {
    Start(TakeCapture(fixture));
    // The hand card makes its first step inside the start call, while the board cards wait for
    // their turn at the origin.
    EXPECT_NE(At(0), engine::Vector3{});
    EXPECT_EQ(At(3), engine::Vector3{});
    ASSERT_TRUE(fixture.runtime.StepUntil([this] { return At(3) != engine::Vector3{}; }, 600));
    // Card 3 sets off only once card 0 has reached the collection point, and card 4 is still
    // waiting then.
    EXPECT_EQ(At(0).XY(), NewerTable.collection);
    EXPECT_EQ(At(4), engine::Vector3{});
    // SetTurnArrow marks the start of the re-layout, so the flight to the stack and the shrinking
    // must be over by now.
    ASSERT_TRUE(fixture.StepUntilCalled("SetTurnArrow"));
    for (int n : {0, 3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(At(n).XY(), NewerTable.stack);
        EXPECT_EQ(fixture.Card(n).Transform().LocalScale(), engine::Vector3(0.0F, 0.0F, 0.0F));
    }
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    EXPECT_EQ(fixture.Controller().calls, (std::vector<std::string>{"SetTurnArrow", "NextRound"}));
}

TEST_F(Capture, PlaysTheSweepSoundOnlyWhenTheBoardIsLeftEmpty) {
    Start(TakeCapture(fixture));
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    // Cards 5 and 6 are still on the board, so no sweep sound follows the first one.
    EXPECT_EQ(sounds.heard, std::vector<SfxType>{SfxType::NormalMove});

    sounds.heard.clear();
    // Emptying the board's list makes the next capture a sweep; the log was cleared above so that
    // only its sounds are compared.
    fixture.Place(1).RemoveAllCards();
    Start(Objects(fixture, {1, 5}));
    // The first sound plays within the start call, before any frame is stepped.
    ASSERT_EQ(sounds.heard, std::vector<SfxType>{SfxType::NormalMove});
    ASSERT_TRUE(fixture.runtime.StepUntil([this] { return sounds.heard.size() == 2; }, 600));
    EXPECT_EQ(sounds.heard.back(), SfxType::Zumbra);
    // The sweep sound is heard while the hand card lies at the collection point, before it goes on
    // to the stack.
    EXPECT_EQ(At(1).XY(), NewerTable.collection);
}

TEST_F(Capture, ALayDownLiftsTheCardAndLowersItAtTheEnd) {
    engine::GameObject& card = LayDown(fixture);
    fixture.Controller().StartRoutine(fixture.Animations().ShowDirectCardMove(card));
    // Orders 8 to 4 hold while the card travels; the usual face-up orders must be back by the time
    // of the callback.
    EXPECT_EQ(fixture.CardControl(0).DrawingOrders(), (Brontix::CardDrawingOrders{8, 7, 6, 5, 4}));
    EXPECT_EQ(sounds.heard, std::vector<SfxType>{SfxType::DirectCard});
    ASSERT_TRUE(fixture.StepUntilCalled("NextRound"));
    EXPECT_EQ(fixture.CardControl(0).DrawingOrders(), Brontix::FaceUpOrders);
    EXPECT_EQ(card.Transform().Position().XY(), fixture.Place(1).getCardsPositions().back());
    // Unlike a capture or a re-layout, the lay-down leaves the turn arrow alone.
    EXPECT_EQ(fixture.Controller().Count("SetTurnArrow"), 0);
}

TEST(Collection, OfAnEmptyBoardCallsBackTwoFrameStepsAfterItsSecondWait) {
    TableFixture fixture;
    const double began = fixture.runtime->Time().GameTime();
    fixture.Controller().StartRoutine(
        fixture.Animations().MakeCollectionMove({}, NewerTable.collection, NewerTable.stack));
    ASSERT_TRUE(fixture.StepUntilCalled("MakeCollectionMoveCallback"));
    const double took = fixture.runtime->Time().GameTime() - began;
    // The waits add up to 1 s and two frames come on top; the tolerance is one frame either way.
    EXPECT_NEAR(took, 1.0 + 2.0 * TableFixture::Frame, TableFixture::Frame);
}

struct HideCase {
    bool older;
    double seconds;
};

class HideTiming : public ::testing::TestWithParam<HideCase> {};

TEST_P(HideTiming, PutsEveryCardBackAtItsGroupsOriginAndCallsBackOnTime) {
    TableFixture fixture;
    // Card 5 gets a position and drawing orders that the routine must undo; on an untouched card
    // the checks below could pass without any work being done.
    fixture.Card(5).Transform().SetPosition({1.0F, 2.0F, 0.0F});
    fixture.CardControl(5).SetDrawingOrders({108, 107, 106, 105, 104});
    const double began = fixture.runtime->Time().GameTime();
    auto cards = fixture.table.cards;
    fixture.Controller().StartRoutine(GetParam().older ? fixture.older->hideCards(cards)
                                                       : fixture.Animations().HideCards(cards));
    ASSERT_TRUE(fixture.StepUntilCalled("HideCardsCallback"));
    EXPECT_NEAR(fixture.runtime->Time().GameTime() - began, GetParam().seconds,
                1.5 * TableFixture::Frame);
    EXPECT_EQ(fixture.Card(5).Transform().LocalPosition(), engine::Vector3{});
    EXPECT_EQ(fixture.CardControl(5).DrawingOrders(), Brontix::FaceUpOrders);
    EXPECT_EQ(fixture.CardControl(5).coreCardRenderer->SortingLayer(), "CardLayer");
}

// The newer controller calls back after 0.1 s, the older after a full second.
INSTANTIATE_TEST_SUITE_P(BothControllers, HideTiming,
                         ::testing::Values(HideCase{false, 0.1}, HideCase{true, 1.0}));

struct FinishCase {
    engine::Vector2 position;
    engine::Vector2 target;
    bool newer;
    bool older;
};

class FinishTests : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTests, NewerByDistanceOlderByRatioOfPositiveTargets) {
    const FinishCase c = GetParam();
    EXPECT_EQ(Marrowgate::Controllers::AnimationController::CheckForFinishedAnimation(c.position,
                                                                                      c.target),
              c.newer);
    EXPECT_EQ(Animation_Controller::checkForFinishedAnimation(c.position, c.target), c.older);
}

INSTANTIATE_TEST_SUITE_P(Points, FinishTests,
                         ::testing::Values(FinishCase{{1.005F, 1.0F}, {1.0F, 1.0F}, true, false},
                                           FinishCase{{2.001F, 3.0F}, {2.0F, 3.0F}, true, true},
                                           FinishCase{{0.0F, 0.0F}, {0.0F, 0.0F}, true, false},
                                           FinishCase{{-1.0F, 2.0F}, {-1.0F, 2.0F}, true, false},
                                           FinishCase{
                                               {20.0F, 10.0F}, {20.015F, 10.0F}, false, true}));

// The older test cannot hold for a target at x 0: the glide gives up after 10 s of game time,
// with an error, puts the card on its target and lets the match go on.
TEST(OlderRelayout, PutsAGlideThatCannotArriveOnItsTargetAfterTenSeconds) {
    TableFixture fixture;
    Place_Controller& board = fixture.Place(1);
    board.SetInitCardScale(0.8F);
    board.SetCardsXMiddle(0.0F);
    board.SetCardsYMiddle(3.0F);
    // A lone card goes to the middle of its place, so its target is x 0, y 3.
    board.AddCard(fixture.Card(0));
    const double began = fixture.runtime->Time().GameTime();
    fixture.Controller().StartRoutine(fixture.older->renderPlaces());

    fixture.runtime->Time().SetTimeScale(0.0);
    // The ten seconds count game time, so 1200 frozen frames must neither use them up nor log the
    // error.
    fixture.runtime.Step(1200);
    EXPECT_FALSE(fixture.runtime.Log().Contains("did not arrive", engine::LogLevel::Error));
    fixture.runtime->Time().SetTimeScale(1.0);

    ASSERT_TRUE(fixture.StepUntilCalled("NextRound", 1200));
    EXPECT_GT(fixture.runtime->Time().GameTime() - began, 10.0);
    EXPECT_TRUE(fixture.runtime.Log().Contains("did not arrive", engine::LogLevel::Error));
    EXPECT_EQ(fixture.Card(0).Transform().Position().XY(), (engine::Vector2{0.0F, 3.0F}));
}

}  // namespace
}  // namespace tabletest
