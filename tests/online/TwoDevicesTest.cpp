/*
 * Runs two whole client devices against a game server in the same process and checks what one does
 * to the other. A test boots and names the devices, usually pairs them by search, raises events on
 * one and steps frames until the effect shows on the other. Answers come over the network in real
 * time, so waits are conditions given to StepUntil, not fixed frame counts; fixed counts serve to
 * show that nothing more happens. The server's clock is moved by the tests, which is how they
 * control timeouts and request budgets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/events/TableEvents.h"
#include "menus/main/AuthenticationSignOut.h"
#include "online/connection/RelayBacklog.h"
#include "tests/support/online/OnlineDevice.h"
#include "tests/support/server/InProcessServer.h"
#include "tests/support/server/LegalMatch.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
namespace Events = Marrowgate::EventManagement;
namespace Controllers = Marrowgate::Controllers;

// Two phones against one zumbra-server in this process, stepped in turn.
class TwoDevices : public ::testing::Test {
protected:
    // Declared before the devices because members are built in this order and destroyed in
    // reverse: the port exists when the devices ask for it, and the server outlives both.
    testsupport::InProcessServer server;
    // Held by pointer so that a test can drop a device in mid-run or build it again on the same
    // disk.
    std::unique_ptr<OnlineDevice> a = std::make_unique<OnlineDevice>(server.Port());
    std::unique_ptr<OnlineDevice> b = std::make_unique<OnlineDevice>(server.Port());

    // Valid only while both devices exist. After a reset one entry would be null, so tests that
    // drop a device step the remaining one alone.
    std::vector<OnlineDevice*> Both() { return {a.get(), b.get()}; }

    // Started and signed in (anonymously unless an account is remembered), listening.
    void Boot(OnlineDevice& device) {
        // The sign-in alone is not enough: the inbox is emptied before it is hooked, so a message
        // written in between would be lost. A failed ASSERT_ leaves only this helper, and the test
        // body goes on.
        ASSERT_TRUE(StepUntil({&device}, [&] {
            return device.Events().signedIn > 0 && device.Inbox().IsInitialized();
        })) << "no sign-in";
    }

    void Named(OnlineDevice& device, const std::string& name) {
        Boot(device);
        device.Raise(SetPlayerNameEvent(name, "es"));
        // No pending request means that the server has answered, so the name is known there before
        // anyone searches or lists matches. The flag "es" sent with it shows up again on the
        // leaderboard.
        ASSERT_TRUE(StepUntil({&device}, [&] { return device.Client().Pending() == 0; }));
    }

    // Both devices searched and entered "Game".
    void PairedBySearch() {
        Named(*a, "Ana");
        Named(*b, "Bruno");
        // The setter below is static and names no device, so the one it is meant for has to be
        // current first.
        a->MakeCurrent();
        Controllers::FirebaseMultiplayerController::SetMultiplayerGameType(
            Controllers::MultiplayerGameType::RandomOpponent);
        a->Raise(SearchRandomOpponentEvent());
        // The first search must be answered before the second goes out, so that the server already
        // has somebody waiting when Bruno asks.
        ASSERT_TRUE(StepUntil({a.get()}, [&] { return a->Client().Pending() == 0; }));
        b->Raise(SearchRandomOpponentEvent());
        // Waits for the opponent names as well as the tables, because tests read the names
        // straight after this helper.
        ASSERT_TRUE(StepUntil(Both(), [&] {
            return a->Table() != nullptr && b->Table() != nullptr &&
                   !a->Preferences().GetString("OpponentName").empty() &&
                   !b->Preferences().GetString("OpponentName").empty();
        })) << "no pairing";
    }

    // Usable only once a pairing has stored the master on the devices. Tests take the reference
    // once, before a rematch hands the role to the other side.
    OnlineDevice& Master() {
        return a->Preferences().GetString("MasterId") == a->Preferences().GetString("PlayerId")
                   ? *a
                   : *b;
    }
    OnlineDevice& Other() { return &Master() == a.get() ? *b : *a; }

    void Move(OnlineDevice& from, OnlineDevice& to, const std::vector<std::string>& cards) {
        std::vector<engine::Handle<engine::Component>> handles;
        for (const auto& card : cards) {
            handles.push_back(from.Card(card));
        }
        // The count is taken before the event is raised, and the wait is for growth, so moves from
        // earlier turns can't satisfy it. Several cards arrive as one move, joined by commas.
        const std::size_t before = to.Table()->moves.size();
        from.Raise(SendMoveEvent(std::move(handles)));
        ASSERT_TRUE(StepUntil(Both(), [&] { return to.Table()->moves.size() > before; }));
    }
};

TEST_F(TwoDevices, StartSignsInAnonymouslyListensToTheInboxAndAnswersTheConnectionCheck) {
    Boot(*a);
    EXPECT_EQ(a->Events().signedIn, 1);
    EXPECT_EQ(a->Inbox().ListeningUserId(), a->UserId());
    EXPECT_TRUE(a->Runtime().Log().Contains("Started listening: " + a->UserId()));
    const int before = a->Events().connected;
    // No frame is stepped between the question and the check: the answer has to be raised inside
    // the Raise call itself.
    a->Raise(CheckIsConnectedEvent());
    EXPECT_EQ(a->Events().connected, before + 1);
}

TEST_F(TwoDevices, RandomSearchPairsThemAndDealsAndMovesTravelBothWays) {
    PairedBySearch();
    EXPECT_EQ(a->Preferences().GetInt("Multiplayer"), 1);
    EXPECT_EQ(a->Preferences().GetString("GameId"), b->Preferences().GetString("GameId"));
    EXPECT_EQ(a->Preferences().GetString("MasterId"), b->Preferences().GetString("MasterId"));
    EXPECT_EQ(a->Preferences().GetString("OpponentId"), b->UserId());
    EXPECT_EQ(a->Preferences().GetString("OpponentName"), "Bruno");
    EXPECT_EQ(b->Preferences().GetString("OpponentName"), "Ana");

    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    // The second list is the receiver's hand and the third the sender's. So 5,6,7 arrives as the
    // other device's PlayerCards and 8,9,10 as its OpponentCards.
    master.Raise(SendDeckCardsEvent("1,2,3,4", "5,6,7", "8,9,10"));
    ASSERT_TRUE(StepUntil(Both(), [&] { return !other.Table()->deals.empty(); }));
    EXPECT_EQ(other.Table()->deals[0].DeckCards, "1,2,3,4");
    EXPECT_EQ(other.Table()->deals[0].OpponentCards, "8,9,10");
    EXPECT_EQ(other.Table()->deals[0].PlayerCards, "5,6,7");

    // The server referees them: the master opens, each plays from its own hand.
    Move(master, other, {"Card_1_1"});
    EXPECT_EQ(other.Table()->moves.back(), "Card_1_1");
    Move(other, master, {"Card_0_8", "Card_0_2", "Card_0_5"});
    EXPECT_EQ(master.Table()->moves.back(), "Card_0_8,Card_0_2,Card_0_5");
    // The analytics line of the kind the lobby set, on that device only.
    const auto events = a->Services().Recorder()->Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
        return e.name == "Multiplayer" && !e.parameters.empty() &&
               e.parameters[0].name == "RandomOpponent";
    }));
}

TEST_F(TwoDevices, ACreatedMatchIsListedAndJoined) {
    Named(*a, "Ana");
    Named(*b, "Bruno");
    a->MakeCurrent();
    Controllers::FirebaseMultiplayerController::SetMultiplayerGameType(
        Controllers::MultiplayerGameType::CreateMatch);
    a->Raise(CreateMatchEvent());
    ASSERT_TRUE(StepUntil({a.get()}, [&] { return a->Client().Pending() == 0; }));
    EXPECT_EQ(a->Events().popups.back(), "PopupCreateMatch");
    // Creating a match stores its identifier on the creator. It is the value that the other device
    // must find in the list.
    const std::string created = a->Preferences().GetString("GameId");
    ASSERT_FALSE(created.empty());

    b->Raise(GetMatchListEvent());
    ASSERT_TRUE(StepUntil({b.get()}, [&] { return b->Events().matchList.has_value(); }));
    // The server is new for each test, so the one open match is the one just created. The
    // assertion also guards the call to front().
    ASSERT_EQ(b->Events().matchList->size(), 1u);
    const auto& row = b->Events().matchList->front();
    EXPECT_EQ(row.matchId, created);
    EXPECT_EQ(row.playerName, "Ana");
    // The list row writes "GameId" before it asks to join.
    b->Preferences().SetString("GameId", row.matchId);
    b->Raise(StartMatchEvent(row.matchId));
    ASSERT_TRUE(StepUntil(Both(), [&] { return a->Table() && b->Table(); }));
    // The creator is the master on both devices, whoever joins.
    EXPECT_EQ(a->Preferences().GetString("MasterId"), a->UserId());
    EXPECT_EQ(b->Preferences().GetString("MasterId"), a->UserId());
    // Joining sets no kind, so that device sends no "Started".
    for (const auto& e : b->Services().Recorder()->Events()) {
        EXPECT_NE(e.name, "Multiplayer");
    }
}

TEST_F(TwoDevices, RematchOfferAndAcceptanceStartTheNextMatchWithTheOtherMaster) {
    PairedBySearch();
    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    const std::string oldMaster = master.UserId();
    other.Raise(RematchButtonClickedEvent());
    ASSERT_TRUE(StepUntil(Both(), [&] { return master.Events().rematchOffers == 1; }));
    // An offer alone starts no polling. The polling starts on the side that clicks after having
    // received an offer, as the master does next.
    EXPECT_FALSE(other.Coordinator().RematchPollRunning());
    master.Raise(RematchButtonClickedEvent());
    EXPECT_TRUE(master.Coordinator().RematchPollRunning());
    // The pairing has already left match starts behind, so the rematch is recognised by a higher
    // count.
    const std::size_t starts = other.Events().matchStarts.size();
    // The master asks every 5 s of game time: a few hundred frames, slow on a loaded machine, and
    // in an optimised build faster than the server answers. A device's 5 s are far longer than an
    // answer takes, so while the master waits for one its frames wait for the network too;
    // otherwise several checks would be out at once and each answer would start the rematch.
    ASSERT_TRUE(StepUntil(
        Both(),
        [&] {
            if (master.Client().Pending() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return master.Events().startingRematch == 1 &&
                   other.Events().matchStarts.size() > starts;
        },
        std::chrono::seconds(30)))
        << "no rematch";
    // The roles change with the rematch: the side that was not the master now is. The references
    // above still mean the old roles.
    EXPECT_EQ(other.Events().matchStarts.back().MasterId, other.UserId());
    EXPECT_NE(other.Events().matchStarts.back().MasterId, oldMaster);
    EXPECT_FALSE(master.Coordinator().RematchOffered());
    // A check falls due every few hundred frames, so 400 more give a poll that had not stopped the
    // time to act again.
    StepFrames(Both(), 400);
    EXPECT_FALSE(master.Coordinator().RematchPollRunning());
}

TEST_F(TwoDevices, AWinIsRecordedOnceAndShowsOnTheLeaderboard) {
    PairedBySearch();
    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    // The server counts a win only for the side its replay of the match names, so the
    // devices relay a whole legal match.
    const testsupport::LegalMatch match = testsupport::PlayLegalMatch(3);
    // Each relay is either a deal or a move and travels from the side that made it to the other.
    // The loop waits for its arrival before the next one, so the server sees the match in its
    // legal order.
    for (const testsupport::MatchRelay& relay : match.relays) {
        OnlineDevice& from = relay.byMaster ? master : other;
        OnlineDevice& to = relay.byMaster ? other : master;
        // People's moves are spread out; the per-user request budget is not what is tested.
        server.Clock().AdvanceMs(200);
        if (relay.deal) {
            // A match can hold more than one deal, so this too waits for growth, not for a first
            // entry.
            const std::size_t before = to.Table()->deals.size();
            from.Raise(
                SendDeckCardsEvent(relay.boardText, relay.otherHandText, relay.masterHandText));
            ASSERT_TRUE(StepUntil(Both(), [&] { return to.Table()->deals.size() > before; }));
        } else {
            Move(from, to, relay.cards);
        }
    }
    OnlineDevice& winner = match.masterWins ? master : other;
    OnlineDevice& loser = match.masterWins ? other : master;
    // Both sides finish, each with its own result, and the board must still show a single win.
    winner.Raise(SetFinishFormEvent("x", "11", 0, true, 0, 0, 0));
    loser.Raise(SetFinishFormEvent("y", "3", 0, false, 0, 0, 0));
    // The results must have been answered before the board is asked for, or it could be read
    // without the win.
    ASSERT_TRUE(StepUntil(
        Both(), [&] { return master.Client().Pending() == 0 && other.Client().Pending() == 0; }));
    other.Coordinator().GetLeaderboardPlayers();
    ASSERT_TRUE(StepUntil(Both(), [&] { return other.Events().leaderboard.has_value(); }));
    const auto& board = *other.Events().leaderboard;
    ASSERT_EQ(board.PlayerIds.size(), 1u);
    // PlayerIds carries the display name here, which is why it is compared with PlayerName and not
    // with a user identifier.
    EXPECT_EQ(board.PlayerIds[0], winner.Preferences().GetString("PlayerName"));
    EXPECT_EQ(board.Wins[0], "1");
    EXPECT_EQ(board.Flags[0], "es");
}

TEST_F(TwoDevices, TheServerEndsAMatchWhoseOpponentStaysAwayAndBothSidesEndIt) {
    PairedBySearch();
    b.reset();  // its event stream goes with it
    // The server notices the closed stream on its own threads, so the minute may have to pass
    // again once it has.
    for (int attempt = 0; attempt < 5 && a->Events().timeouts == 0; ++attempt) {
        server.AdvanceSeconds(61);
        // The result is ignored on purpose: a round without a timeout leads to the next attempt.
        // At worst this takes five rounds of half a second, while the server's clock moves on 305
        // seconds.
        StepUntil(
            {a.get()}, [&] { return a->Events().timeouts == 1; }, std::chrono::milliseconds(500));
    }
    ASSERT_EQ(a->Events().timeouts, 1);
    ASSERT_TRUE(StepUntil({a.get()}, [&] { return a->Client().Pending() == 0; }));
    EXPECT_TRUE(a->Runtime().Log().Contains("Received: "));
}

TEST_F(TwoDevices, ADealArrivingBeforeTheTableListensIsHandedToItWhenItDoes) {
    Named(*b, "Bruno");
    // No pairing takes place here, so the flag that a pairing would leave at 1 is set by hand and
    // the deal is written straight into the inbox.
    b->Preferences().SetInt("Multiplayer", 1);
    server.WriteInbox(b->UserId(), "setGameCards",
                      {{"playAreaCardsList", "1,2,3,4"},
                       {"playerCardsList", "5,6,7"},
                       {"enemyCardsList", "8,9,10"}});
    // Without this wait the scene could load first, and the deal would go to the table directly,
    // without having been kept. Handing it over also clears the kept copy.
    ASSERT_TRUE(StepUntil({b.get()}, [&] { return b->Coordinator().HasKeptDeal(); }));
    b->MakeCurrent();
    b->Runtime().Scenes().Load("Game");
    ASSERT_TRUE(StepUntil({b.get()}, [&] { return b->Table() && !b->Table()->deals.empty(); }));
    EXPECT_EQ(b->Table()->deals[0].PlayerCards, "5,6,7");
    EXPECT_FALSE(b->Coordinator().HasKeptDeal());
}

TEST_F(TwoDevices, SignOutGivesANewAnonymousUserThatTheNameTheInboxAndMatchesFollow) {
    Named(*a, "Ana");
    Named(*b, "Bruno");
    const std::string before = a->UserId();
    a->Raise(SignOutEvent());
    // The new identifier has to reach the preferences and the inbox, and the listeners have to be
    // hooked again. Searching earlier could lose the message that starts the match.
    ASSERT_TRUE(StepUntil({a.get()}, [&] {
        return a->UserId() != before && !a->UserId().empty() &&
               a->Preferences().GetString("PlayerId") == a->UserId() &&
               a->Inbox().ListeningUserId() == a->UserId() && a->Inbox().Hooked() &&
               a->Client().Pending() == 0;
    }));
    EXPECT_EQ(a->Preferences().GetString("PlayerName"), "Ana");
    a->Raise(SearchRandomOpponentEvent());
    ASSERT_TRUE(StepUntil({a.get()}, [&] { return a->Client().Pending() == 0; }));
    b->Raise(SearchRandomOpponentEvent());
    ASSERT_TRUE(StepUntil(Both(), [&] { return a->Table() && b->Table(); }));
    EXPECT_EQ(b->Preferences().GetString("OpponentId"), a->UserId());
}

TEST_F(TwoDevices, TheResetSignsOutThroughTheAdapterAndTheNextSignInIsFollowed) {
    Named(*a, "Ana");
    const std::string before = a->UserId();
    a->MakeCurrent();
    auto* adapter = a->Runtime().Find<Marrowgate::UI::AuthenticationSignOut>();
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(adapter->IsSetUp());
    // Wipes the stored name along with everything else. That is why the click further down ends in
    // the new account form, unlike the plain sign-out, which keeps the name.
    a->Preferences().DeleteAll();
    adapter->SignOut();
    // Through the adapter the user is gone at once and no new one follows by itself; the next
    // sign-in comes with the multiplayer click.
    EXPECT_TRUE(a->UserId().empty());
    a->Raise(MultiplayerClickedEvent());
    ASSERT_TRUE(StepUntil({a.get()}, [&] {
        return !a->UserId().empty() && a->Inbox().ListeningUserId() == a->UserId();
    }));
    EXPECT_NE(a->UserId(), before);
    EXPECT_EQ(a->Events().popups.back(), "PopupNewAccountForm");
}

TEST_F(TwoDevices, AServerRestartMidMatchLosesNoMoveSentAfterIt) {
    PairedBySearch();
    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    master.Raise(SendDeckCardsEvent("1,2,3,4", "5,6,7", "8,9,10"));
    ASSERT_TRUE(StepUntil(Both(), [&] { return !other.Table()->deals.empty(); }));
    // The devices got the port only when they were built, so the restarted server has to answer on
    // the same one and still know the match and its deal.
    server.Restart();
    Move(master, other, {"Card_0_9"});
    Move(other, master, {"Card_0_6"});
    EXPECT_EQ(other.Table()->moves.back(), "Card_0_9");
    EXPECT_EQ(master.Table()->moves.back(), "Card_0_6");
}

TEST_F(TwoDevices, AMoveSentWhileTheServerIsDownReachesTheOtherTableOnceItIsBack) {
    PairedBySearch();
    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    // The server referees the match: a deal before the master's move from its hand.
    master.Raise(SendDeckCardsEvent("1,2,3,4", "5,6,7", "8,9,10"));
    ASSERT_TRUE(StepUntil(Both(), [&] { return !other.Table()->deals.empty(); }));
    server.Stop();
    const std::size_t before = other.Table()->moves.size();
    master.Raise(SendMoveEvent({master.Card("Card_0_9")}));
    // The failed attempt must be in the log before the server returns. Otherwise the first send
    // might succeed and nothing would be resent.
    ASSERT_TRUE(StepUntil(
        {&master}, [&] { return master.Runtime().Log().Contains("Make Move Error: False"); }));
    server.Restart();
    ASSERT_TRUE(StepUntil(Both(), [&] { return other.Table()->moves.size() > before; }));
    EXPECT_EQ(other.Table()->moves.back(), "Card_0_9");
    // The extra frames would let a second copy arrive. The count must end at exactly one more,
    // however often the move was sent.
    StepFrames(Both(), 300);
    EXPECT_EQ(other.Table()->moves.size(), before + 1);
}

TEST_F(TwoDevices, ADealRefusedForTheRequestBudgetIsResentAndReachesTheOtherTable) {
    PairedBySearch();
    OnlineDevice& master = Master();
    OnlineDevice& other = Other();
    master.MakeCurrent();
    // The server's clock stands until the test moves it, so the spent budget stays spent.
    for (int i = 0; i < 45; ++i) {
        master.Client().GetIsUniqueName("Somebody");
    }
    ASSERT_TRUE(StepUntil({&master}, [&] { return master.Client().Pending() == 0; }));
    master.Raise(SendDeckCardsEvent("1,2,3,4", "5,6,7", "8,9,10"));
    ASSERT_TRUE(StepUntil({&master}, [&] {
        return master.Runtime().Log().Contains("SendDeckCards: the game server did not take it");
    }));
    const std::string match = master.Preferences().GetString("GameId");
    EXPECT_TRUE(master.Runtime().Get<Marrowgate::Helpers::RelayBacklog>().Holds(match));
    // With the clock standing still a resend meets the same spent budget, so the deal stays in the
    // backlog and the other table stays empty.
    StepFrames(Both(), 90);
    EXPECT_TRUE(other.Table()->deals.empty());

    // One second on the server's clock restores enough budget for the waiting deal, which must
    // then arrive once and leave the backlog.
    server.AdvanceSeconds(1);
    ASSERT_TRUE(StepUntil(Both(), [&] { return !other.Table()->deals.empty(); }));
    EXPECT_EQ(other.Table()->deals.size(), 1U);
    EXPECT_EQ(other.Table()->deals[0].DeckCards, "1,2,3,4");
    // The other device can read the relayed deal before the master has the server's answer.
    EXPECT_TRUE(StepUntil({&master}, [&] {
        return !master.Runtime().Get<Marrowgate::Helpers::RelayBacklog>().Holds(match);
    }));
}

TEST_F(TwoDevices, AMessageLeftFromAnEarlierRunIsDroppedUnread) {
    Named(*a, "Ana");
    const std::string user = a->UserId();
    // Taken before the device is destroyed and given to its successor, which therefore remembers
    // the account and signs in as the same user.
    const auto disk = a->Disk();
    a.reset();
    // Written while no device is running, so that the message is already waiting when the next run
    // starts. Boot returns once the inbox has been emptied, before any listener could report it.
    server.WriteInbox(user, "makeMove", {{"moveList", "Card_1_1"}});
    a = std::make_unique<OnlineDevice>(server.Port(), disk);
    Boot(*a);
    EXPECT_EQ(a->UserId(), user);
    a->MakeCurrent();
    a->Runtime().Scenes().Load("Game");
    StepFrames({a.get()}, 30);
    ASSERT_NE(a->Table(), nullptr);
    EXPECT_TRUE(a->Table()->moves.empty());
    // The missing log line shows that the move was never handled at all, not merely that the table
    // came too late for it.
    EXPECT_FALSE(a->Runtime().Log().Contains("GetMoves: "));
}

}  // namespace
