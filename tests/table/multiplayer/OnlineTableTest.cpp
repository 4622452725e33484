/*
 * Plays online matches between two simulated devices and checks that both end with the same table
 * seen from opposite sides. OnlineMatchTest owns two devices and a relay each way; PlayMatch loads
 * both scenes, lets whichever device is to move play, and steps devices and relays together, while
 * the tests bend the relays' delays or one device's clock. ReceivedTest works without a relay and
 * raises deals and moves straight on a device's event bus, to see which are dropped and which are
 * played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Popup.h"
#include "table/rules/MatchEngine.h"
#include "tests/table/multiplayer/OnlineTableFixture.h"

namespace {

using Marrowgate::EventManagement::OpponentSelectedCardsEvent;
using Marrowgate::EventManagement::GameEvents::SetGameCardsEvent;
using onlinetest::Device;
using onlinetest::Relay;
using zumbra::rules::Side;

// Two devices joined by the relay in both directions: "ana" is the match master.
class OnlineMatchTest : public ::testing::Test {
protected:
    OnlineMatchTest()
        : master(11, "ana", "bo", "ana"),
          other(23, "bo", "ana", "ana"),
          toOther(master, other),
          toMaster(other, master) {}

    // Both devices step before either relay ticks, so a message published in this frame with delay
    // 0 is delivered in the same round, and the receiver's next step is the first to work with it.
    void StepBoth(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            master.runtime.Step();
            other.runtime.Step();
            toOther.Tick();
            toMaster.Tick();
        }
    }
    // Plays until both devices show the finish popup; false when a move found nothing to tap or
    // the match did not end within the frame budget.
    bool PlayMatch(const std::function<void(int frame)>& eachFrame = {}) {
        master.Load();
        other.Load();
        // The budget is 60000 frames, 1000 seconds at the devices' 60 frames a second, so a stuck
        // match fails instead of looping for ever.
        for (int frame = 0; frame < 60000; ++frame) {
            if (master.FinishShown() && other.FinishShown()) {
                return true;
            }
            if (eachFrame) {
                eachFrame(frame);
            }
            for (Device* device : {&master, &other}) {
                if (!device->FinishShown() && device->player.ToMove()) {
                    if (!device->player.PlayOneMove()) {
                        return false;
                    }
                }
            }
            StepBoth();
        }
        // Reached only when the frame budget runs out. Each device's turn state and its last 25
        // log lines are added as failures, to show where the match got stuck.
        for (Device* device : {&master, &other}) {
            const auto* engine = device->Table().Engine();
            ADD_FAILURE() << "open " << engine->TurnOpen() << " mover "
                          << (engine->Mover() == Side::Player) << " expects "
                          << engine->ExpectedDeal().has_value() << " moves "
                          << engine->MovesPlayed() << " myTurn " << device->Table().myTurn
                          << " hand " << device->Place(0).Cards().size();
            const auto& lines = device->runtime.Log().Lines();
            const std::size_t from = lines.size() > 25 ? lines.size() - 25 : 0;
            for (std::size_t i = from; i < lines.size(); ++i) {
                ADD_FAILURE() << (device == &master ? "master: " : "other: ") << lines[i].text;
            }
        }
        return false;
    }
    // Each engine calls its own device the player, so the master's player cards must equal the
    // other's enemy cards and the reverse, while the board is the same on both. Totals cross over
    // in the same way between place 0 and place 2.
    void ExpectMirrored() {
        const zumbra::rules::MatchEngine* a = master.Table().Engine();
        const zumbra::rules::MatchEngine* b = other.Table().Engine();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->CurrentTable().playerCards, b->CurrentTable().enemyCards);
        EXPECT_EQ(a->CurrentTable().enemyCards, b->CurrentTable().playerCards);
        EXPECT_EQ(a->CurrentTable().boardCards, b->CurrentTable().boardCards);
        EXPECT_EQ(master.Place(0).TotalScore, other.Place(2).TotalScore);
        EXPECT_EQ(master.Place(2).TotalScore, other.Place(0).TotalScore);
    }

    // The relays add listeners to the devices' buses and remove them when destroyed, so both
    // devices have to be declared before the relays and outlive them.
    Device master;
    Device other;
    Relay toOther;
    Relay toMaster;
};

TEST_F(OnlineMatchTest, AWholeMatchEndsOnBothDevicesWithMirroredTotalsAndOneWinner) {
    ASSERT_TRUE(PlayMatch());
    ExpectMirrored();
    const int mine = master.Place(0).TotalScore;
    const int theirs = master.Place(2).TotalScore;
    EXPECT_NE(mine, theirs);
    EXPECT_TRUE(mine > 10 || theirs > 10);
    // The winner is named from each device's own side, so the two answers must be opposite:
    // Side::Player on one means Side::Opponent on the other.
    EXPECT_EQ(
        master.Table().Engine()->MatchWinner(),
        other.Table().Engine()->MatchWinner() == Side::Player ? Side::Opponent : Side::Player);
    EXPECT_GE(master.Table().Engine()->Game(), 2);
    EXPECT_FALSE(master.runtime.LogContains("dropped"));
    EXPECT_FALSE(other.runtime.LogContains("dropped"));
}

struct RaceCase {
    const char* name;
    int dealDelay;
    int moveDelay;
    bool reorder;
};

class OnlineRaceTest : public OnlineMatchTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(OnlineRaceTest, LateAndOvertakingDeliveriesStillPlayTheWholeMatch) {
    const RaceCase race = GetParam();
    for (Relay* relay : {&toOther, &toMaster}) {
        // The number counts from 0 for each kind and direction. With a move delay of 60 and
        // reorder set, move 0 waits 105 frames and move 1 waits 60, so move 1 overtakes it when
        // sent less than 45 frames later.
        relay->delay = [race](bool deal, int number) {
            const int base = deal ? race.dealDelay : race.moveDelay;
            // Every other message held back longer, so the next may overtake it.
            return race.reorder && number % 2 == 0 ? base + 45 : base;
        };
    }
    ASSERT_TRUE(PlayMatch());
    ExpectMirrored();
}

INSTANTIATE_TEST_SUITE_P(Deliveries, OnlineRaceTest,
                         ::testing::Values(RaceCase{"LateMoves", 0, 100, false},
                                           RaceCase{"DealsOvertakingMoves", 0, 60, true},
                                           RaceCase{"EverythingLateAndReordered", 80, 80, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OnlineMatchTest, AGamesLastMoveHeldUpWithTheNextGamesFirstIsReplayedInOrder) {
    // A stalled inbox stream: a game's last move reaches the other device only together with
    // the next game's deal and first move, all in one frame, while it still has to replay the
    // last move, score the game and take the deal.
    const auto holdGameEnds = [](Relay& relay, Device& sender) {
        // Order is kept so that the held move holds back what follows: if it is sent at frame 1000
        // and due at 1900, a deal sent at 1200 with delay 0 also becomes due at 1900, behind it.
        relay.inOrder = true;
        relay.delay = [&sender](bool deal, int) {
            // Asked of the sender's engine at the moment of sending: a move published with both
            // hands and the deck empty is taken as the game's last. Deals get no delay of their
            // own.
            const zumbra::rules::Table& table = sender.Table().Engine()->CurrentTable();
            const bool gameOver =
                table.playerCards.empty() && table.enemyCards.empty() && table.deckCards.empty();
            return !deal && gameOver ? 900 : 0;
        };
    };
    holdGameEnds(toOther, master);
    holdGameEnds(toMaster, other);
    ASSERT_TRUE(PlayMatch());
    ExpectMirrored();
    EXPECT_GE(master.Table().Engine()->Game(), 2);
    EXPECT_FALSE(master.runtime.LogContains("dropped"));
    EXPECT_FALSE(other.runtime.LogContains("dropped"));
}

TEST_F(OnlineMatchTest, AFrozenClockOnOneDeviceLeavesTheTurnWithOneSide) {
    ASSERT_TRUE(PlayMatch([this](int frame) {
        // The advert countdown stops one device's game clock now and then.
        const bool frozen = frame % 900 > 700;
        // The condition holds for remainders 701 to 899, so the master's clock stands still for
        // 199 of every 900 frames. Both devices are still stepped and both relays still deliver
        // during that time.
        master.runtime->Time().SetTimeScale(frozen ? 0.0 : 1.0);
    }));
    ExpectMirrored();
}

// One device alone, with nothing relayed: what arrives is raised by the test.
class ReceivedTest : public ::testing::Test {
protected:
    // Gives up after 3000 frames, 50 seconds. The assertion returns from this helper only, so the
    // calling test goes on after a failure.
    void StepUntil(Device& device, const std::function<bool()>& condition) {
        ASSERT_TRUE(device.runtime.StepUntil(condition, 3000));
    }
    int Moves(Device& device) { return device.Table().Engine()->MovesPlayed(); }
};

TEST_F(ReceivedTest, TheMasterNeverTakesADeal) {
    Device master(5, "ana", "bo", "ana");
    master.Load();
    master.runtime.Step(30);
    const auto before = master.Table().Engine()->CurrentTable().playerCards;
    master.Raise(SetGameCardsEvent("0,1,2,3", "4,5,6", "7,8,9"));
    master.runtime.Step(30);
    EXPECT_EQ(master.Table().Engine()->CurrentTable().playerCards, before);
    EXPECT_TRUE(master.runtime.LogContains("Deal dropped: the match master deals itself"));
}

TEST_F(ReceivedTest, EmptyIdentifiersMakeNoMaster) {
    Device lone(5, "", "", "");
    lone.Load();
    lone.runtime.Step(5);
    EXPECT_FALSE(lone.Table().isMaster);
}

TEST_F(ReceivedTest, MalformedDealsAreDroppedAndAGoodOneStillPlays) {
    struct Case {
        const char* name;
        const char* board;
        const char* own;
        const char* theirs;
    };
    const Case cases[] = {
        {"NumberTooHigh", "0,1,2,40", "4,5,6", "7,8,9"},
        {"Negative", "0,1,2,-3", "4,5,6", "7,8,9"},
        {"NotANumber", "0,1,2,x", "4,5,6", "7,8,9"},
        {"Blanks", "0, 1,2,3", "4,5,6", "7,8,9"},
        {"TrailingComma", "0,1,2,3,", "4,5,6", "7,8,9"},
        {"ShortHand", "0,1,2,3", "4,5", "7,8,9"},
        {"LongBoard", "0,1,2,3,10", "4,5,6", "7,8,9"},
        {"RepeatInAList", "0,1,2,2", "4,5,6", "7,8,9"},
        {"RepeatAcrossLists", "0,1,2,3", "4,5,6", "7,8,3"},
        {"RoundWhenAGameIsAwaited", "", "4,5,6", "7,8,9"},
        {"Empty", "", "", ""},
    };
    Device other(5, "bo", "ana", "ana");
    other.Load();
    other.runtime.Step(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event takes the other side's hand before the receiver's own, so the last two fields
        // of the case change places here.
        other.Raise(SetGameCardsEvent(c.board, c.theirs, c.own));
        other.runtime.Step(3);
        EXPECT_TRUE(other.Place(0).Cards().empty());
        EXPECT_TRUE(other.Place(1).Cards().empty());
    }
    other.Raise(SetGameCardsEvent("0,1,2,3", "7,8,9", "4,5,6"));
    other.runtime.Step(3);
    EXPECT_EQ(other.Place(0).RulesCards().size(), 3U);
    EXPECT_EQ(other.Place(1).RulesCards().size(), 4U);
    EXPECT_EQ(other.Place(2).RulesCards().size(), 3U);
    // A second game deal while a turn is on its way is held, not applied over the first.
    other.Raise(SetGameCardsEvent("10,11,12,13", "17,18,19", "14,15,16"));
    other.runtime.Step(3);
    EXPECT_EQ(other.Place(1).RulesCards().size(), 4U);
}

TEST_F(ReceivedTest, MovesThatCannotBePlayedAreDroppedAndAGoodOneIsReplayed) {
    Device other(5, "bo", "ana", "ana");
    other.Load();
    other.runtime.Step(10);
    // Board 1, 2, 3, 4 of cups (deck numbers 0..3), the master's hand 8, 9, 10 of cups and
    // 1, 2, 3 of coins for this device.
    other.Raise(SetGameCardsEvent("0,1,2,3", "7,8,9", "10,11,12"));
    // Waits for the opponent's turn to open, so that the refusals below come from the move itself
    // and not from a wrong turn.
    StepUntil(other, [&] {
        const auto* engine = other.Table().Engine();
        return engine->TurnOpen() && engine->Mover() == Side::Opponent;
    });
    const int before = Moves(other);
    using zumbra::rules::Card;
    const auto name = [](int deckNumber) { return Card::At(deckNumber).Name(); };
    struct Case {
        const char* what;
        std::string text;
    };
    // Deck numbers 7 to 9 are the opponent's hand, 0 to 3 the board and 10 to 12 this device's
    // hand. Card 7 with card 0 is 8 + 1 = 9, short of 15, and card 20 is in none of the three
    // lists dealt.
    const Case cases[] = {
        {"empty", ""},
        {"unknown name", "Card_9_9"},
        {"known and unknown", name(7) + ",Nothing"},
        {"a board card as the hand card", name(0)},
        {"a card of this device's hand", name(10)},
        {"capture not making 15", name(7) + "," + name(0)},
        {"board card twice", name(9) + "," + name(1) + "," + name(1)},
        {"board card not on the board", name(7) + "," + name(20)},
        {"two hand cards", name(7) + "," + name(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.Raise(OpponentSelectedCardsEvent(c.text));
        // Longer than the replay of a good move, which below lands between 0.9 and 1.2 seconds, so
        // a wrongly accepted move would show in the count.
        other.runtime.StepSeconds(1.5);
        EXPECT_EQ(Moves(other), before);
    }
    // 10 of cups (deck number 9) with 2 and 3 of cups makes 15. A second move in a row waits
    // behind it and is out of turn once this device's turn opens.
    other.Raise(OpponentSelectedCardsEvent(name(9) + "," + name(1) + "," + name(2)));
    other.Raise(OpponentSelectedCardsEvent(name(7)));
    other.runtime.StepSeconds(0.9);
    EXPECT_EQ(Moves(other), before);
    other.runtime.StepSeconds(0.3);
    EXPECT_EQ(Moves(other), before + 1);
    // The capture took two of the four board cards, and the 10 that was played does not stay on
    // the board either.
    EXPECT_EQ(other.Place(1).RulesCards().size(), 2U);
    other.runtime.StepSeconds(3.0);
    EXPECT_EQ(Moves(other), before + 1);
    EXPECT_TRUE(other.Table().myTurn);
    EXPECT_TRUE(other.runtime.LogContains("Move dropped: not the opponent's turn"));
    // The opponent's hand, as the deal listed it, must not appear in this device's log.
    EXPECT_FALSE(other.runtime.LogContains("7,8,9"));
}

}  // namespace
