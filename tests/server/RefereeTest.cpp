/*
 * Plays recorded legal matches through the server's HTTP endpoints and checks that the server
 * follows the rules itself: it relays what the rules allow, refuses the rest, and credits a win
 * only to the player its own replay names. The fixture holds one such match as a list of relays,
 * and its helpers send them as the player whose turn it is. Most tests send part of that list, try
 * something impossible or restart the server, and then go on with the legal relays to show that
 * the replay kept its place. Inboxes, the leaderboard and the logs are where the results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/server/GameFixture.h"
#include "tests/support/server/LegalMatch.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;
using testsupport::MatchRelay;

// a is the master; b the other player. The clock moves a little before each relay, as people's
// moves are spread out, so the per-user request budget is not what is tested.
class Referee : public GameFixture {
protected:
    // Follows the master and other pointers rather than fixed players, so a test that swaps the
    // two can use the same helpers for a match dealt by b.
    const User& Sender(const MatchRelay& relay) const { return relay.byMaster ? *master : *other; }
    const User& Receiver(const MatchRelay& relay) const {
        return relay.byMaster ? *other : *master;
    }

    HttpAnswer Send(const std::string& matchId, const MatchRelay& relay) {
        server.Clock().AdvanceMs(200);
        const User& from = Sender(relay);
        const std::string endpoint = relay.deal ? "match/setGameCards/" : "match/makeMove/";
        return server.Game(endpoint + matchId + "/" + from.uid + "/?" + relay.query, from.idToken);
    }
    // Unlike Send, takes any user and any query, so that a deal can come from the wrong player or
    // at the wrong time. It does not move the clock.
    HttpAnswer Deal(const std::string& matchId, const User& from, const std::string& query) {
        return server.Game("match/setGameCards/" + matchId + "/" + from.uid + "/?" + query,
                           from.idToken);
    }
    HttpAnswer Claim(const std::string& matchId, const User& from) {
        return server.Game("match/recordMatchResult/" + matchId + "/" + from.uid + "/?",
                           from.idToken);
    }
    // Sends the first `count` relays, each of which must be taken.
    void SendAll(const std::string& matchId, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // A failed ASSERT leaves only this helper, not the calling test. Sending starts at
            // relay 0 on each call, so a test that has already sent some must loop on its own.
            const auto answer = Send(matchId, match.relays[i]);
            ASSERT_EQ(answer.json["isDone"], true) << "relay " << i << ": " << answer.body;
        }
    }
    Json Leaderboard() { return server.Game("match/getWinLeaderboard", c.idToken).json; }

    testsupport::LegalMatch match = testsupport::PlayLegalMatch(7);
    const User* master = &a;
    const User* other = &b;
};

TEST_F(Referee, AWholeLegalMatchIsRelayedAndCountsForTheReplaysWinnerOnly) {
    const std::string g = StartMatch();
    SendAll(g, match.relays.size());
    const User& winner = match.masterWins ? a : b;
    const User& loser = match.masterWins ? b : a;
    // What the master sends lands in b's inbox and the rest in a's, so the two inbox sizes must
    // add up to the number of relays.
    std::size_t toB = 0;
    for (const MatchRelay& relay : match.relays) {
        toB += relay.byMaster ? 1 : 0;
    }
    EXPECT_EQ(Messages(b).size(), toB);
    EXPECT_EQ(Messages(a).size(), match.relays.size() - toB);

    // The loser claims first and gains nothing by it. The winner's repeated claim is accepted
    // again, yet the board below still shows one win.
    EXPECT_EQ(Claim(g, loser).json["isDone"], false);
    EXPECT_EQ(Claim(g, winner).json["isDone"], true);
    EXPECT_EQ(Claim(g, winner).json["isDone"], true);
    EXPECT_EQ(Claim(g, loser).json["isDone"], false);
    const Json board = Leaderboard();
    ASSERT_EQ(board["playerIds"].size(), 1u);
    EXPECT_EQ(board["playerIds"][0], match.masterWins ? "Alba" : "Bruno");
    EXPECT_EQ(board["wins"][0], "1");
    EXPECT_NE(server.Logs().find("the replay's loser claimed the win"), std::string::npos);
}

TEST_F(Referee, ImpossibleDealsAreRefusedAndNotRelayed) {
    const std::string g = StartMatch();
    const std::string firstDeal = match.relays[0].query;
    struct Case {
        const char* name;
        bool byMaster;
        std::string query;
        std::size_t sentBefore;  // relays of the legal match sent first
    };
    // All cases run on one match, so they must stay sorted by sentBefore: the 0, 0, 1 here means
    // that relay 0 is sent just before the third case, which then repeats that same deal.
    const Case cases[] = {
        {"the other player deals", false, firstDeal, 0},
        {"a round's deal when the game's is due", true,
         "playerCardsList=0%2C1%2C2&playAreaCardsList=&enemyCardsList=3%2C4%2C5", 0},
        {"a second game deal while a move is due", true, firstDeal, 1},
    };
    std::size_t sent = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        for (; sent < one.sentBefore; ++sent) {
            ASSERT_EQ(Send(g, match.relays[sent]).json["isDone"], true);
        }
        // Empties what the legal relays delivered, so that a message found afterwards could only
        // come from the refused deal.
        ClearInbox(a);
        ClearInbox(b);
        const auto answer = Deal(g, one.byMaster ? a : b, one.query);
        EXPECT_EQ(answer.json["isDone"], false) << answer.body;
        EXPECT_EQ(answer.status, 409);
        EXPECT_EQ(InboxSize(one.byMaster ? b : a), 0u);
    }
}

TEST_F(Referee, ARoundDealWithACardAlreadyDealtIsRefused) {
    const std::string g = StartMatch();
    // The first round: its deal and six moves; then a round is due.
    SendAll(g, 7);
    ASSERT_TRUE(match.relays[7].deal);
    const std::string dealt = match.relays[0].board[0];
    // Turns a card name back into its number, ten to a suit: Card_2_7 gives 2 * 10 + 7 - 1 = 26.
    // The deal built from it therefore repeats a card that went to the board in the game's first
    // deal.
    const int number = (dealt[5] - '0') * 10 + std::stoi(dealt.substr(7)) - 1;
    const std::string query = "playerCardsList=" + std::to_string(number) +
                              "%2C39%2C38&playAreaCardsList=&enemyCardsList=37%2C36%2C35";
    EXPECT_EQ(Deal(g, a, query).json["isDone"], false);
    // The refusal must not use up the round's turn to deal, so the legal deal is still the one
    // due.
    EXPECT_EQ(Send(g, match.relays[7]).json["isDone"], true);
}

TEST_F(Referee, ImpossibleMovesAreRefusedAndTheLegalOneStillGoes) {
    const std::string g = StartMatch();
    const MatchRelay& deal = match.relays[0];
    const MatchRelay& legal = match.relays[1];
    ASSERT_TRUE(legal.byMaster && !legal.deal);
    // The nine characters cut off are "moveList=", which leaves the bare card list. The same move
    // is legal once the deal is sent.
    ASSERT_EQ(Move(g, a, legal.query.substr(9)).json["isDone"], false) << "before the deal";
    SendAll(g, 1);
    ClearInbox(b);
    const std::string& mine = deal.masterHand[0];
    const std::string& boardCard = deal.board[0];
    // Card_ and the one-digit suit with its underscore take seven characters; the value follows,
    // so Card_2_10 gives 10.
    const auto value = [](const std::string& name) { return std::stoi(name.substr(7)); };
    std::string notFifteen;
    for (const std::string& card : deal.board) {
        if (value(card) + value(mine) != 15) {
            notFifteen = card;
        }
    }
    // The first of the 40 cards that is in neither hand nor on the board: a real card, but one no
    // player can use now.
    std::string nobodys;
    for (int n = 0; n < 40 && nobodys.empty(); ++n) {
        const std::string name = CardName(n);
        if (std::count(deal.masterHand.begin(), deal.masterHand.end(), name) == 0 &&
            std::count(deal.otherHand.begin(), deal.otherHand.end(), name) == 0 &&
            std::count(deal.board.begin(), deal.board.end(), name) == 0) {
            nobodys = name;
        }
    }
    struct Case {
        const char* name;
        bool byMaster;
        std::string moveList;
    };
    // Each move breaks one rule and is otherwise plausible: the card played out of turn, for
    // instance, really is in the other player's hand. That way a refusal points to the rule named.
    const Case cases[] = {
        {"the other player out of turn", false, deal.otherHand[0]},
        {"a card in nobody's hand", true, nobodys},
        {"two cards of the hand", true, mine + "%2C" + deal.masterHand[1]},
        {"a capture that is not fifteen", true, mine + "%2C" + notFifteen},
        {"a board card taken twice", true, mine + "%2C" + boardCard + "%2C" + boardCard},
        {"a card the board does not hold", true, mine + "%2C" + nobodys},
        {"a card name that is none", true, mine + "%2CCard_9_9"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const auto answer = Move(g, one.byMaster ? a : b, one.moveList);
        EXPECT_EQ(answer.json["isDone"], false) << answer.body;
        EXPECT_EQ(InboxSize(one.byMaster ? b : a), 0u);
    }
    // Seven refusals must leave the replay where it was: the legal move still fits, and b holds
    // that one message and no other.
    EXPECT_EQ(Send(g, legal).json["isDone"], true);
    EXPECT_EQ(InboxSize(b), 1u);
}

TEST_F(Referee, AClaimBeforeTheLastMoveIsHeldAndCountsOnlyOnceTheReplayNamesItsSender) {
    const std::string g = StartMatch();
    SendAll(g, match.relays.size() - 1);
    const User& winner = match.masterWins ? a : b;
    const User& loser = match.masterWins ? b : a;
    // Both claims get the same answer while the last move is missing, so neither sender learns the
    // result. The loser again goes first, to show that the order of claims does not decide the
    // winner.
    EXPECT_EQ(Claim(g, loser).json["isDone"], false);
    EXPECT_EQ(Claim(g, winner).json["isDone"], false);
    EXPECT_TRUE(Leaderboard()["playerIds"].empty());
    // The held claims outlive a restart: they are kept with the replay's steps.
    server.Restart();
    // No claim is sent after this move; the win on the board comes from the one held before the
    // restart.
    ASSERT_EQ(Send(g, match.relays.back()).json["isDone"], true);
    const Json board = Leaderboard();
    ASSERT_EQ(board["playerIds"].size(), 1u);
    EXPECT_EQ(board["playerIds"][0], match.masterWins ? "Alba" : "Bruno");
    EXPECT_EQ(board["wins"][0], "1");
}

TEST_F(Referee, ARematchRoundIsRefereedAgainWithTheOtherMaster) {
    const std::string g = StartMatch();
    SendAll(g, match.relays.size());
    const bool alba1 = match.masterWins;
    // The first win has to be claimed before the rematch starts, since the final count expects
    // both rounds.
    ASSERT_EQ(Claim(g, alba1 ? a : b).json["isDone"], true);
    const std::string tail = g + "/";
    server.Game("match/endMatch/" + tail + "?", a.idToken);
    server.Game("match/rematchOffer/" + tail + b.uid + "/?", b.idToken);
    server.Game("match/rematchAccept/" + tail + a.uid + "/?", a.idToken);
    ASSERT_EQ(server.Game("match/rematchStart/" + tail + a.uid + "/?", a.idToken).json["isDone"],
              true);
    // b deals now; the first round's deal is no longer the one due.
    master = &b;
    // With both pointers swapped, Send has b make the master's relays. The new match has to
    // replace the old one as well, because SendAll reads its relays from there.
    other = &a;
    match = testsupport::PlayLegalMatch(8);
    EXPECT_EQ(Deal(g, a, match.relays[0].query).json["isDone"], false);
    SendAll(g, match.relays.size());
    // The master is b this time, so masterWins now means Bruno, the reverse of the first round.
    const User& winner = match.masterWins ? b : a;
    EXPECT_EQ(Claim(g, match.masterWins ? a : b).json["isDone"], false);
    EXPECT_EQ(Claim(g, winner).json["isDone"], true);
    const bool alba2 = !match.masterWins;
    const Json board = Leaderboard();
    // Keyed by name because the order on the board depends on who won. A player without a win is
    // not listed, and looking that name up gives an empty string.
    std::map<std::string, std::string> wins;
    for (std::size_t i = 0; i < board["playerIds"].size(); ++i) {
        wins[board["playerIds"][i]] = board["wins"][i];
    }
    // Two rounds give two wins in all: one each reads "1" and "1", while two for Alba read "2" and
    // nothing for Bruno.
    const int albaWins = (alba1 ? 1 : 0) + (alba2 ? 1 : 0);
    EXPECT_EQ(wins["Alba"], albaWins > 0 ? std::to_string(albaWins) : "");
    EXPECT_EQ(wins["Bruno"], albaWins < 2 ? std::to_string(2 - albaWins) : "");
}

TEST_F(Referee, ARestartMidMatchRebuildsTheReplayFromTheStoredSteps) {
    const std::string g = StartMatch();
    const std::size_t half = match.relays.size() / 2;
    SendAll(g, half);
    server.Restart();
    // Whoever must not move now is refused, as before the restart.
    const MatchRelay& next = match.relays[half];
    // When a deal comes next there is no card to try out of turn, so this check is skipped.
    if (!next.deal) {
        const User& waiting = Receiver(next);
        EXPECT_EQ(Move(g, waiting, next.cards[0]).json["isDone"], false);
    }
    // Carries on from the middle without a new deal, which works only if the replay was rebuilt up
    // to exactly this relay.
    for (std::size_t i = half; i < match.relays.size(); ++i) {
        ASSERT_EQ(Send(g, match.relays[i]).json["isDone"], true) << "relay " << i;
    }
    EXPECT_EQ(Claim(g, match.masterWins ? a : b).json["isDone"], true);
}

TEST_F(Referee, ARoundTheReplayCannotFollowIsRelayedButCountsForNobody) {
    const std::string g = StartMatch();
    // Moves relayed before the server kept its steps (an older server's data).
    server.WithStorage([&](Storage& storage) {
        // Marks moves as relayed although no deal or move was sent, so the stored match claims a
        // past for which there are no steps.
        auto m = storage.FindMatch(g);
        m->movesRelayed = true;
        storage.SaveMatch(*m);
        return 0;
    });
    server.Restart();
    // No deal was ever made, so this move would be refused in a followed match. Here it passes,
    // and the price is that the claim after it counts for nothing.
    EXPECT_EQ(Move(g, a, CardName(0)).json["isDone"], true);
    EXPECT_EQ(Claim(g, a).json["isDone"], false);
    EXPECT_TRUE(Leaderboard()["playerIds"].empty());
    EXPECT_NE(server.Logs().find("cannot be followed and counts for nobody"), std::string::npos);
}

}  // namespace
}  // namespace zumbra::server::testing
