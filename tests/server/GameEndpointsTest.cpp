/*
 * Runs the game endpoints on a test server and judges them by their JSON answers, by the messages
 * left in the players' inboxes and by what event streams deliver. googletest builds a new fixture
 * for each test, so no match or inbox carries over between tests. A typical test calls StartMatch,
 * which pairs a as master with b and empties both inboxes, and then counts what its own requests
 * add. The suites that send moves switch the referee off, since their moves follow no real deal.
 * Time limits are passed by moving the server's clock, not by waiting.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <thread>

#include "tests/server/GameFixture.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

TEST(HealthEndpoint, AnswersOk) {
    TestServer server;
    const auto answer = Request(server.Port(), "GET", "/health");
    EXPECT_EQ(answer.status, 200);
    // The whole object is compared, so an additional member would fail the test too.
    EXPECT_EQ(answer.json, (Json{{"status", "ok"}}));
}

// The member and value that every not-done answer of an endpoint carries.
struct NotDoneShape {
    const char* member;
    bool value;
};
constexpr NotDoneShape kDone{"isDone", false};
constexpr NotDoneShape kSuccess{"isSuccess", false};
// For the name check isDone true means the name is taken, so a refusal has to answer true; with
// false a client would read the refusal as a free name.
constexpr NotDoneShape kTaken{"isDone", true};

// One row of the token test: a request that names the match and its player correctly, so that the
// token is the only thing wrong with it.
struct EndpointCase {
    std::string name;
    std::string target;  // after /game/, with G = match id, P = the first player
    NotDoneShape shape;
    // Rows with false here answer any signed-in user, such as the lists or another player's name,
    // so the outsider step is skipped for them.
    bool actsForUser;  // refuses a valid token of someone else
};

class GameTokenChecks : public GameFixture {
protected:
    GameTokenChecks() : GameFixture(UncheckedRelays()) {}

    // Needs the id of a match already running between a and b, as most targets carry it in the
    // path or the query. Reading a name uses b's uid, while the rows that act for a player use
    // a's.
    std::vector<EndpointCase> Cases(const std::string& g) const {
        const std::string p = a.uid;
        return {
            {"setName", "user/displayName/" + p + "/?displayName=Zed&country=es", kDone, true},
            {"getName", "user/displayName/" + b.uid + "/?", kDone, false},
            {"search", "matchmake/simpleSearch/?playerId=" + p, kDone, true},
            {"cancelSearch", "matchmake/cancelSearch/" + g + "/?", kSuccess, true},
            {"create", "matchmake/createMatch?playerId=" + p + "&playerName=A&playerCountry=es",
             kDone, true},
            {"list", "matchmake/getMatches/?", kDone, false},
            {"join", "matchmake/joinMatch?playerId=" + p + "&matchId=" + g, kDone, true},
            {"cancelMatch", "matchmake/cancelMatch/" + g + "/?", kSuccess, true},
            {"deal",
             "match/setGameCards/" + g + "/" + p +
                 "/?playerCardsList=1%2C2%2C3&playAreaCardsList=4%2C5%2C6%2C7&enemyCardsList=8%2C9%"
                 "2C10",
             kDone, true},
            {"move", "match/makeMove/" + g + "/" + p + "/?moveList=Card_0_1", kDone, true},
            {"offer", "match/rematchOffer/" + g + "/" + p + "/?", kDone, true},
            {"accept", "match/rematchAccept/" + g + "/" + p + "/?", kDone, true},
            {"status", "match/rematchStatus/" + g + "/?", kDone, true},
            {"start", "match/rematchStart/" + g + "/" + p + "/?", kDone, true},
            {"nameCheck", "isNameUnique?displayName=Fresh", kTaken, false},
            {"end", "match/endMatch/" + g + "/?", kDone, true},
            {"result", "match/recordMatchResult/" + g + "/" + p + "/?", kDone, true},
            {"leaderboard", "match/getWinLeaderboard?", kDone, false},
        };
    }
};

TEST_F(GameTokenChecks, RefuseMissingWrongAndOutsiderTokensAndChangeNothing) {
    const std::string g = StartMatch();
    // Puts a move on record, because a result claimed before the first move is not done anyway and
    // would say nothing about the token.
    ASSERT_EQ(Move(g, a, "Card_0_1").json["isDone"], true);
    // Takes out the move just relayed, so that the inbox counts after the loop start from zero.
    ClearInbox(b);
    server.Restart();  // every token below stays valid across it
    for (const auto& c0 : Cases(g)) {
        SCOPED_TRACE(c0.name);
        for (const std::string& token : {std::string(), std::string("forged-token")}) {
            const auto answer = server.Game(c0.target, token);
            EXPECT_EQ(answer.status, 401);
            EXPECT_EQ(answer.json[c0.shape.member], c0.shape.value);
        }
        if (c0.actsForUser) {
            // c is a properly signed-in player but neither a nor a member of this match, so the
            // refusal here is about whose token it is, not about a bad token.
            const auto answer = server.Game(c0.target, c.idToken);
            EXPECT_EQ(answer.status, 401);
            EXPECT_EQ(answer.json[c0.shape.member], c0.shape.value);
        }
    }
    // Empty inboxes show that none of the refused deals, moves, offers or endings was passed on to
    // a player.
    EXPECT_EQ(InboxSize(a), 0u);
    EXPECT_EQ(InboxSize(b), 0u);
    // The setName row asked for Zed; the stored name has to be the old one.
    const auto name = server.Game("user/displayName/" + a.uid + "/?", a.idToken);
    EXPECT_EQ(name.json["displayName"], "Alba");
    // A move that still goes through shows that the refused cancelMatch and endMatch rows left the
    // match running.
    EXPECT_EQ(Move(g, b, "Card_0_2").json["isDone"], true);
}

TEST_F(GameTokenChecks, ExpiredIdTokenIsRefused) {
    // One second more than an hour, by which time the token made in the fixture is no longer
    // accepted.
    server.Clock().AdvanceSeconds(3601);
    const auto answer = server.Game("matchmake/getMatches/?", a.idToken);
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(answer.json["isDone"], false);
}

// Calls the handler directly instead of over HTTP, because only then does the test hold afterSend
// itself and can look at the storage both before and after it has run.
TEST(GameHandler, WritesStartMatchOnlyAfterTheSecondSearchAnswerIsSent) {
    TestServer server;
    const User a = server.Named("Alba");
    const User b = server.Named("Bruno");
    // Leaves an open search by a, which b's request below then completes; being first also makes a
    // the master.
    server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    HttpRequest request{http::verb::get, "/game/matchmake/simpleSearch/?playerId=" + b.uid, 11};
    request.set(http::field::authorization, "Bearer " + b.idToken);
    HandlerResult result = server.Get().Handler().Handle(request, Caller{"127.0.0.1"});
    const auto answer = nlohmann::json::parse(result.response.body());
    ASSERT_EQ(answer["matchRequest"]["players"], (Json{a.uid, b.uid}));
    // The callback carries the delayed writing of the messages; without it the call further down
    // would throw.
    ASSERT_TRUE(result.afterSend);
    const auto count = [&](const User& u) {
        return server.WithStorage([&](Storage& s) { return s.CountMessages(u.uid, 100); });
    };
    // The answer is complete here but not yet sent, so neither player may find a startMatch
    // already.
    EXPECT_EQ(count(a), 0u);
    EXPECT_EQ(count(b), 0u);
    result.afterSend();
    // Both players get the same message, with the same master and the same order of players, so
    // that the two clients agree on who deals.
    for (const User* user : {&a, &b}) {
        const auto messages =
            server.WithStorage([&](Storage& s) { return s.ListMessages(user->uid); });
        ASSERT_EQ(messages.size(), 1u);
        const auto message = nlohmann::json::parse(messages[0].bodyJson);
        EXPECT_EQ(message["type"], "startMatch");
        EXPECT_EQ(message["messageData"]["masterPlayer"], a.uid);
        EXPECT_EQ(message["messageData"]["players"], (Json{a.uid, b.uid}));
    }
}

// No test of this suite sends a move, so the fixture's default configuration serves.
class Matchmaking : public GameFixture {};

// A second search by the same player replaces the first: it gets a new match id and still lists
// one player. When b searches next, the pairing is with the newer id, so the older search is no
// longer open.
TEST_F(Matchmaking, SearchNeverPairsWithOneself) {
    const auto first = server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    const auto again = server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    // Braces around a single value make a JSON array in nlohmann::json, so this compares with a
    // list of one uid, not with a plain string.
    EXPECT_EQ(again.json["matchRequest"]["players"], (Json{a.uid}));
    EXPECT_NE(again.json["matchRequest"]["matchId"], first.json["matchRequest"]["matchId"]);
    const auto paired = server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken);
    EXPECT_EQ(paired.json["matchRequest"]["matchId"], again.json["matchRequest"]["matchId"]);
    EXPECT_EQ(paired.json["matchRequest"]["players"], (Json{a.uid, b.uid}));
}

TEST_F(Matchmaking, CancelledOrExpiredSearchPairsNobody) {
    const auto search = server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    const std::string g = search.json["matchRequest"]["matchId"];
    const auto cancel = server.Game("matchmake/cancelSearch/" + g + "/?", a.idToken);
    EXPECT_EQ(cancel.json, (Json{{"isSuccess", true}, {"error", ""}}));
    // b finds nobody although a searched before, since a's search was cancelled. This search stays
    // open and is the one that runs out below.
    auto lonely = server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken);
    EXPECT_EQ(lonely.json["matchRequest"]["players"], (Json{b.uid}));
    // After 41 seconds b's open search is too old to be paired, so c starts a search of its own.
    server.AdvanceSeconds(41);
    lonely = server.Game("matchmake/simpleSearch/?playerId=" + c.uid, c.idToken);
    EXPECT_EQ(lonely.json["matchRequest"]["players"], (Json{c.uid}));
}

TEST_F(Matchmaking, CancelOfAPairedSearchFails) {
    const std::string g = StartMatch();
    const auto cancel = server.Game("matchmake/cancelSearch/" + g + "/?", b.idToken);
    EXPECT_EQ(cancel.json["isSuccess"], false);
    // An empty match id in the path is answered as a failed cancel in the usual shape.
    const auto empty = server.Game("matchmake/cancelSearch//?", b.idToken);
    EXPECT_EQ(empty.json["isSuccess"], false);
}

// The name and country in the query are not believed: the request says Fake and xx, while b's list
// shows Alba and es, as stored for a's account.
TEST_F(Matchmaking, OpenMatchesListStoredNamesAndHideOwn) {
    const auto created = server.Game(
        "matchmake/createMatch?playerId=" + a.uid + "&playerName=Fake&playerCountry=xx", a.idToken);
    const std::string g = created.json["matchRequest"]["matchId"];
    const auto own = server.Game("matchmake/getMatches/?", a.idToken);
    // The creator gets an empty list but still isDone true; having no open match to show is not a
    // failure.
    EXPECT_EQ(own.json, (Json{{"isDone", true}, {"matchRequests", Json::array()}}));
    const auto listed = server.Game("matchmake/getMatches/?", b.idToken);
    EXPECT_EQ(listed.json["matchRequests"], (Json::array({Json{{"matchId", g},
                                                               {"playerId", a.uid},
                                                               {"playerName", "Alba"},
                                                               {"playerCountry", "es"}}})));
    // Hiding the match from its creator is not enough, as a knows the id; the join itself has to
    // refuse too.
    const auto selfJoin =
        server.Game("matchmake/joinMatch?playerId=" + a.uid + "&matchId=" + g, a.idToken);
    EXPECT_EQ(selfJoin.json["isDone"], false);
}

TEST_F(Matchmaking, JoinPairsWithCreatorAsMasterButNotAfterCancel) {
    // Opened before the match exists, so that b's startMatch comes in over the stream rather than
    // being looked up in the inbox.
    StreamReader streamB(server.Port(), b.idToken, b.uid);
    auto created = server.Game(
        "matchmake/createMatch?playerId=" + a.uid + "&playerName=A&playerCountry=es", a.idToken);
    std::string g = created.json["matchRequest"]["matchId"];
    server.Game("matchmake/cancelMatch/" + g + "/?", a.idToken);
    const auto late =
        server.Game("matchmake/joinMatch?playerId=" + b.uid + "&matchId=" + g, b.idToken);
    // The id of a cancelled match stays known to clients with an older list, so joining it has to
    // fail rather than pair b with a player who has left.
    EXPECT_EQ(late.json["isDone"], false);

    created = server.Game(
        "matchmake/createMatch?playerId=" + a.uid + "&playerName=A&playerCountry=es", a.idToken);
    g = created.json["matchRequest"]["matchId"];
    const auto joined =
        server.Game("matchmake/joinMatch?playerId=" + b.uid + "&matchId=" + g, b.idToken);
    // A successful join answers with an empty list of requests; who plays whom reaches b through
    // the startMatch event only.
    EXPECT_EQ(joined.json, (Json{{"isDone", true}, {"matchRequests", Json::array()}}));
    const auto event = ParseFrame(streamB.NextFrame().value_or(""));
    ASSERT_TRUE(event);
    // The creator is the master, not the player who joins, just as the first searcher is in a
    // random pairing.
    EXPECT_EQ(event->data["value"]["messageData"]["masterPlayer"], a.uid);
    // Once joined, the match can no longer be withdrawn as an open one.
    const auto cancel = server.Game("matchmake/cancelMatch/" + g + "/?", a.idToken);
    EXPECT_EQ(cancel.json["isSuccess"], false);
}

// A player who searches again has left the running match, so b is told at once with a
// matchTimeout. It carries the id of the old match, not of the new search.
TEST_F(Matchmaking, NewSearchEndsThePreviousMatchForTheOpponent) {
    const std::string g = StartMatch();
    server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    const auto messages = Messages(b);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Json{{"type", "matchTimeout"}, {"messageData", {{"matchId", g}}}}));
}

class Names : public GameFixture {};

TEST_F(Names, NameCheckAnswersTakenForOthersFreeForOwnAndFailsClosed) {
    struct Case {
        const char* query;
        bool taken;
    };
    // Everything that can't be used as a name answers taken, whether or not somebody holds it. In
    // the second row the plus signs decode to spaces, and " BRUNO " is trimmed and matched with
    // Bruno regardless of case. The 21 letters from a to u belong to nobody and are still answered
    // as taken.
    const Case cases[] = {
        {"displayName=Alba", false},    // own name
        {"displayName=+BRUNO+", true},  // someone else's, any case, trimmed
        {"displayName=Nadie", false},
        {"displayName=", true},       // refused by the name rule
        {"displayName=a%09b", true},  // control character
        {"displayName=abcdefghijklmnopqrstu", true},
        {"displayName=%E2%80%AEx", true},  // bidi override
        {"displayName=%zz", true},         // broken encoding
    };
    for (const auto& c0 : cases) {
        SCOPED_TRACE(c0.query);
        EXPECT_EQ(server.Game(std::string("isNameUnique?") + c0.query, a.idToken).json["isDone"],
                  c0.taken);
    }
}

TEST_F(Names, SettingATakenNameChangesNothing) {
    const auto refused =
        server.Game("user/displayName/" + c.uid + "/?displayName=alba&country=fr", c.idToken);
    EXPECT_EQ(refused.json["isDone"], false);
    // Read with a's token, as any signed-in user may see another player's name.
    EXPECT_EQ(server.Game("user/displayName/" + c.uid + "/?", a.idToken).json["displayName"],
              "Cira");
}

TEST_F(Names, ConcurrentClaimsOfOneNameHaveOneWinner) {
    std::vector<User> users;
    // The accounts are made one after another before any thread starts, so that only the eight
    // claims of Zed run against each other.
    for (int i = 0; i < 8; ++i) {
        users.push_back(server.Anonymous());
    }
    std::vector<bool> won(users.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < users.size(); ++i) {
        threads.emplace_back([&, i] {
            const auto answer =
                server.Game("user/displayName/" + users[i].uid + "/?displayName=Zed&country=",
                            users[i].idToken);
            won[i] = answer.json.value("isDone", false);
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(std::count(won.begin(), won.end(), true), 1);
}

TEST_F(Names, NamesTravelWithJsonEscaping) {
    const User d = server.Anonymous();
    // Holds a quote and a backslash, which would break the JSON of the answer if written
    // unescaped. In the request below %22 becomes the quote, %5C the backslash, the plus a space,
    // %C3%A9 the two bytes of the accented letter and %26 the ampersand, which unencoded would end
    // the value.
    const std::string raw = "Jo\"e\\ \xC3\xA9&";
    server.Game("user/displayName/" + d.uid + "/?displayName=Jo%22e%5C+%C3%A9%26&country=",
                d.idToken);
    const auto answer = server.Game("user/displayName/" + d.uid + "/?", a.idToken);
    EXPECT_EQ(answer.json["displayName"], raw);
}

class Relay : public GameFixture {
protected:
    Relay() : GameFixture(UncheckedRelays()) {}
};

// The lists travel as text: 1%2C2%2C3 is decoded once and reaches b as "1,2,3". The deal comes
// before the move because it was sent first, and the sender gets no copy.
TEST_F(Relay, DealsAndMovesReachOnlyTheOpponentInArrivalOrder) {
    const std::string g = StartMatch();
    const auto deal = server.Game("match/setGameCards/" + g + "/" + a.uid +
                                      "/?playerCardsList=1%2C2%2C3&playAreaCardsList=4%2C5%2C6%2C7"
                                      "&enemyCardsList=8%2C9%2C10",
                                  a.idToken);
    EXPECT_EQ(deal.json, (Json{{"isDone", true}, {"error", ""}}));
    EXPECT_EQ(Move(g, a, "Card_1_2%2CCard_0_3").json["isDone"], true);
    const auto messages = Messages(b);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (Json{{"type", "setGameCards"},
                                 {"messageData",
                                  {{"playerCardsList", "1,2,3"},
                                   {"playAreaCardsList", "4,5,6,7"},
                                   {"enemyCardsList", "8,9,10"}}}}));
    EXPECT_EQ(messages[1],
              (Json{{"type", "makeMove"}, {"messageData", {{"moveList", "Card_1_2,Card_0_3"}}}}));
    EXPECT_EQ(InboxSize(a), 0u);
}

TEST_F(Relay, BadDealsAndMovesAreRefusedAndNotRelayed) {
    const std::string g = StartMatch();
    const std::string deal = "match/setGameCards/" + g + "/" + a.uid + "/?";
    // In order: a card beyond the deck, whose numbers end at 39; a card twice in one list; a card
    // in two lists; a missing playAreaCardsList; an empty move; a quote and a brace in a move; a
    // move text of 13 parts; a path whose player is a/b once decoded; and an escape cut short.
    const std::string refused[] = {
        deal + "playerCardsList=40&playAreaCardsList=&enemyCardsList=1",
        deal + "playerCardsList=1%2C1&playAreaCardsList=&enemyCardsList=2",
        deal + "playerCardsList=1&playAreaCardsList=1&enemyCardsList=2",
        deal + "playerCardsList=1&enemyCardsList=2",
        "match/makeMove/" + g + "/" + a.uid + "/?moveList=",
        "match/makeMove/" + g + "/" + a.uid + "/?moveList=%22%7D",
        "match/makeMove/" + g + "/" + a.uid +
            "/?moveList=a%2Cb%2Cc%2Cd%2Ce%2Cf%2Cg%2Ch%2Ci%2Cj%2Ck%2Cl%2Cm",
        "match/makeMove/" + g + "/a%2Fb/?moveList=Card_0_1",
        "match/makeMove/" + g + "/" + a.uid + "/?moveList=%E",
    };
    for (const auto& target : refused) {
        SCOPED_TRACE(target);
        const auto answer = server.Game(target, a.idToken);
        // The reasons differ from target to target, so any status from 400 to 499 will do; the
        // answer must still have the endpoint's usual shape.
        EXPECT_EQ(answer.status / 100, 4);
        EXPECT_EQ(answer.json["isDone"], false);
    }
    EXPECT_EQ(InboxSize(b), 0u);
}

// How many of the 60 moves get through depends on timing, so no exact number is expected: at least
// one must be refused, and b must hold exactly those that were not.
TEST_F(Relay, FloodOfMovesIsCutOffNotDone) {
    const std::string g = StartMatch();
    int refused = 0;
    for (int i = 0; i < 60; ++i) {
        const auto answer = Move(g, a, "Card_0_1");
        if (answer.json["isDone"] == false) {
            EXPECT_EQ(answer.status, 429);
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    // If 20 moves were refused, for example, b has to hold 40: a refused move is never relayed,
    // and one answered as done is never lost.
    EXPECT_EQ(InboxSize(b), static_cast<std::size_t>(60 - refused));
}

TEST_F(Relay, MovesAfterAnAbandonedMatchAreNotDone) {
    const std::string g = StartMatch();
    server.AdvanceSeconds(61);  // neither player holds an event stream
    EXPECT_EQ(Move(g, a, "Card_0_1").json["isDone"], false);
}

class Rematch : public GameFixture {
protected:
    Rematch() : GameFixture(UncheckedRelays()) {}
};

// Follows a whole rematch: both players end the round, b offers, a accepts, and a starts as master
// of the round just played. The new round keeps the match id but changes the master to b.
TEST_F(Rematch, OfferThenAcceptStartsWithTheOtherMasterToTheNonSenderOnly) {
    const std::string g = StartMatch();
    // Ends in a slash so that both path forms can be built from it: with "?" for the match alone,
    // or with a uid and "/?" for one player.
    const std::string tail = g + "/";
    server.Game("match/endMatch/" + tail + "?", a.idToken);
    server.Game("match/endMatch/" + tail + "?", b.idToken);
    EXPECT_EQ(server.Game("match/rematchOffer/" + tail + b.uid + "/?", b.idToken).json["isDone"],
              true);
    EXPECT_EQ(Messages(a),
              (std::vector<Json>{{{"type", "rematchOffer"}, {"messageData", Json::object()}}}));
    // Removes the offer, so that the empty inbox checked further down shows that a gets no
    // startMatch for its own start.
    ClearInbox(a);
    EXPECT_EQ(server.Game("match/rematchStatus/" + tail + "?", a.idToken).json["status"],
              "rematchOffered");
    EXPECT_EQ(server.Game("match/rematchAccept/" + tail + a.uid + "/?", a.idToken).json["isDone"],
              true);
    EXPECT_EQ(server.Game("match/rematchStatus/" + tail + "?", a.idToken).json,
              (Json{{"isDone", true}, {"status", "rematchAccepted"}}));
    EXPECT_EQ(server.Game("match/rematchStart/" + tail + a.uid + "/?", a.idToken).json["isDone"],
              true);
    EXPECT_EQ(InboxSize(a), 0u);
    const auto messages = Messages(b);
    // One message only: the acceptance itself wrote nothing to b's inbox, and b can learn of it
    // through rematchStatus.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["type"], "startMatch");
    EXPECT_EQ(messages[0]["messageData"]["masterPlayer"], b.uid);
    // The start uses up the agreement, so another rematch needs a new offer.
    EXPECT_EQ(server.Game("match/rematchStatus/" + tail + "?", a.idToken).json["status"], "none");
    EXPECT_EQ(Move(g, b, "Card_0_1").json["isDone"], true);
}

// When both players offer before seeing the other's offer, the second one counts as the
// acceptance; otherwise each would wait for the other.
TEST_F(Rematch, CrossedOffersAreAnAgreement) {
    const std::string g = StartMatch();
    server.Game("match/rematchOffer/" + g + "/" + a.uid + "/?", a.idToken);
    server.Game("match/rematchOffer/" + g + "/" + b.uid + "/?", b.idToken);
    EXPECT_EQ(server.Game("match/rematchStatus/" + g + "/?", a.idToken).json["status"],
              "rematchAccepted");
}

TEST_F(Rematch, AcceptWithoutOfferAndStartWithoutAgreementFail) {
    const std::string g = StartMatch();
    EXPECT_EQ(
        server.Game("match/rematchAccept/" + g + "/" + a.uid + "/?", a.idToken).json["isDone"],
        false);
    EXPECT_EQ(server.Game("match/rematchStart/" + g + "/" + a.uid + "/?", a.idToken).json["isDone"],
              false);
}

// a is master of the current round, so only a may start the next. b's attempt must neither send a
// message nor spend the agreement, which a then uses.
TEST_F(Rematch, OnlyTheMasterStartsIt) {
    const std::string g = StartMatch();
    server.Game("match/rematchOffer/" + g + "/" + a.uid + "/?", a.idToken);
    server.Game("match/rematchAccept/" + g + "/" + b.uid + "/?", b.idToken);
    ClearInbox(a);
    // Drops a's offer from b's inbox, so that the first message found there at the end is the
    // startMatch.
    ClearInbox(b);
    EXPECT_EQ(server.Game("match/rematchStart/" + g + "/" + b.uid + "/?", b.idToken).json["isDone"],
              false);
    EXPECT_EQ(InboxSize(a), 0u);
    EXPECT_EQ(server.Game("match/rematchStatus/" + g + "/?", a.idToken).json["status"],
              "rematchAccepted");
    EXPECT_EQ(server.Game("match/rematchStart/" + g + "/" + a.uid + "/?", a.idToken).json["isDone"],
              true);
    EXPECT_EQ(Messages(b).at(0)["messageData"]["masterPlayer"], b.uid);
}

// One player's endMatch is enough to begin the window; 121 seconds later an offer is refused.
TEST_F(Rematch, ClosesWhenTheWindowAfterTheEndHasPassed) {
    const std::string g = StartMatch();
    server.Game("match/endMatch/" + g + "/?", a.idToken);
    server.AdvanceSeconds(121);
    EXPECT_EQ(server.Game("match/rematchOffer/" + g + "/" + a.uid + "/?", a.idToken).json["isDone"],
              false);
}

// Without the referee the first claim of a round counts, and a second one voids it; with it,
// only the replay's winner counts (RefereeTest).
class Results : public GameFixture {
protected:
    Results() : GameFixture(UncheckedRelays()) {}
};

TEST_F(Results, CountOncePerRoundAndOnlyAfterMoves) {
    const std::string g = StartMatch();
    const std::string record = "match/recordMatchResult/" + g + "/" + a.uid + "/?";
    EXPECT_EQ(server.Game(record, a.idToken).json["isDone"], false);  // no move yet
    Move(g, a, "Card_0_1");
    server.Game("match/endMatch/" + g + "/?", a.idToken);
    EXPECT_EQ(server.Game(record, a.idToken).json["isDone"], true);
    // Asking again is answered as done but adds nothing, as the single win below shows, so a
    // client may repeat a claim whose answer it lost.
    EXPECT_EQ(server.Game(record, a.idToken).json["isDone"], true);
    const auto board = server.Game("match/getWinLeaderboard?", c.idToken);
    // playerIds holds display names rather than uids, and the wins are strings. The three lists
    // run in parallel, one place for each player.
    EXPECT_EQ(board.json, (Json{{"isDone", true},
                                {"playerIds", {"Alba"}},
                                {"wins", {"1"}},
                                {"playerCountries", {"es"}}}));
}

// Without a referee the server can't tell which of two claims is true, so b's claim is refused and
// also takes back the win already counted for a.
TEST_F(Results, BothClaimingARoundCountsForNobody) {
    const std::string g = StartMatch();
    Move(g, a, "Card_0_1");
    server.Game("match/recordMatchResult/" + g + "/" + a.uid + "/?", a.idToken);
    const auto second = server.Game("match/recordMatchResult/" + g + "/" + b.uid + "/?", b.idToken);
    EXPECT_EQ(second.json["isDone"], false);
    const auto board = server.Game("match/getWinLeaderboard?", c.idToken);
    EXPECT_EQ(board.json["playerIds"], Json::array());
    // The voided round is also noted in the log, as neither the board nor the answers to a would
    // show it.
    EXPECT_NE(server.Logs().find("counted for nobody"), std::string::npos);
}

TEST_F(Results, EachRematchRoundCountsAgain) {
    const std::string g = StartMatch();
    Move(g, a, "Card_0_1");
    server.Game("match/recordMatchResult/" + g + "/" + a.uid + "/?", a.idToken);
    server.Game("match/rematchOffer/" + g + "/" + a.uid + "/?", a.idToken);
    server.Game("match/rematchAccept/" + g + "/" + b.uid + "/?", b.idToken);
    server.Game("match/rematchStart/" + g + "/" + a.uid + "/?", a.idToken);
    // The new round needs a move of its own before a result counts; the one from the first round
    // doesn't carry over. a's second claim then brings the total to 2.
    Move(g, b, "Card_0_1");
    server.Game("match/recordMatchResult/" + g + "/" + a.uid + "/?", a.idToken);
    const auto board = server.Game("match/getWinLeaderboard?", c.idToken);
    EXPECT_EQ(board.json["wins"], (Json{"2"}));
}

class Timeouts : public GameFixture {
protected:
    Timeouts() : GameFixture(UncheckedRelays()) {}
};

// a holds a stream and b doesn't, so b's absence alone has to end the match. At 59 seconds a move
// still works; two more seconds bring it to 61, past the minute.
TEST_F(Timeouts, MatchEndsWhenAPlayersStreamIsGoneForAMinute) {
    const std::string g = StartMatch();
    StreamReader streamA(server.Port(), a.idToken, a.uid);
    server.AdvanceSeconds(59);
    EXPECT_EQ(Move(g, a, "Card_0_1").json["isDone"], true);
    server.AdvanceSeconds(2);
    const auto event = streamA.NextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data["value"],
              (Json{{"type", "matchTimeout"}, {"messageData", {{"matchId", g}}}}));
    EXPECT_EQ(Move(g, a, "Card_0_2").json["isDone"], false);
    // Ending a match that has already timed out is still answered as done, so a client can close
    // it without caring which came first.
    EXPECT_EQ(server.Game("match/endMatch/" + g + "/?", a.idToken).json["isDone"], true);
    // The gone player finds it waiting when it comes back, after the move it had missed.
    const auto missed = Messages(b);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0]["type"], "makeMove");
    EXPECT_EQ(missed[1], (Json{{"type", "matchTimeout"}, {"messageData", {{"matchId", g}}}}));
}

TEST_F(Timeouts, ConnectedPlayersMayThinkForever) {
    const std::string g = StartMatch();
    StreamReader streamA(server.Port(), a.idToken, a.uid);
    StreamReader streamB(server.Port(), b.idToken, b.uid);
    // Ten minutes without a move, ten times the limit for a missing stream: with both streams
    // open, silence doesn't end a match.
    server.AdvanceSeconds(600);
    EXPECT_EQ(Move(g, a, "Card_0_1").json["isDone"], true);
}

}  // namespace
}  // namespace zumbra::server::testing

namespace zumbra::server::testing {
namespace {

class RelayReplay : public GameFixture {
protected:
    RelayReplay() : GameFixture(UncheckedRelays()) {}

    // Sends a move by a as hand-written HTTP, because the Move helper has no way to set
    // X-Request-Id. Returns the raw answer as text, so the tests search it for the isDone member.
    std::string MoveWithId(const std::string& matchId, const std::string& moves,
                           const std::string& requestId) {
        return RawRequest(server.Port(), "GET /game/match/makeMove/" + matchId + "/" + a.uid +
                                             "/?moveList=" + moves +
                                             " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                             "Authorization: Bearer " +
                                             a.idToken + "\r\nX-Request-Id: " + requestId +
                                             "\r\n\r\n");
    }
};

// The request id decides what counts as a repeat. The second req-1 gets the same positive answer
// without another message, while req-2 is relayed as new, leaving two messages from three
// requests.
TEST_F(RelayReplay, ASentAgainMoveIsAnsweredAgainButRelayedOnce) {
    const std::string g = StartMatch();
    const std::string first = MoveWithId(g, "Card_0_1", "req-1");
    const std::string again = MoveWithId(g, "Card_0_1", "req-1");
    EXPECT_NE(first.find("\"isDone\":true"), std::string::npos);
    EXPECT_NE(again.find("\"isDone\":true"), std::string::npos);
    MoveWithId(g, "Card_0_2", "req-2");
    const auto messages = Messages(b);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["messageData"]["moveList"], "Card_0_1");
    EXPECT_EQ(messages[1]["messageData"]["moveList"], "Card_0_2");
}

// Ids remembered only in memory would be gone after the restart, and the repeated move would reach
// b a second time.
TEST_F(RelayReplay, ARequestIdOutlivesARestart) {
    const std::string g = StartMatch();
    EXPECT_NE(MoveWithId(g, "Card_0_1", "req-1").find("\"isDone\":true"), std::string::npos);
    server.Restart();
    EXPECT_NE(MoveWithId(g, "Card_0_1", "req-1").find("\"isDone\":true"), std::string::npos);
    EXPECT_EQ(Messages(b).size(), 1u);
}

class GroupedRelays : public GameFixture {
protected:
    GroupedRelays() : GameFixture(UncheckedRelays()) {}
};

TEST_F(GroupedRelays, MovesOfMatchesSentAtOnceArriveOnceAndInOrder) {
    const std::string first = StartMatch();
    const User d = server.Named("Dara");
    const std::string second = StartSecondMatch(d);
    // SendMovesAtOnce expects every move to be done, so the count has to stay below what the flood
    // limit lets through.
    constexpr int kMoves = 30;
    SendMovesAtOnce(first, second, kMoves);
    // The cast gives both pointers one type: b is not const here but d is, and a braced list of
    // mixed types can't be deduced.
    for (const User* receiver : {static_cast<const User*>(&b), &d}) {
        std::vector<std::string> moves;
        for (const auto& message : Messages(*receiver)) {
            // d's inbox was not cleared after the pairing and may still hold its startMatch, so
            // only moves are collected.
            if (message["type"] == "makeMove") {
                moves.push_back(message["messageData"]["moveList"]);
            }
        }
        ASSERT_EQ(moves.size(), static_cast<std::size_t>(kMoves));
        for (int i = 0; i < kMoves; ++i) {
            // Compares place by place, which catches losses, repeats and swaps alike; the cards
            // run from Card_0_1 for 0 to Card_2_10 for 29.
            EXPECT_EQ(moves[static_cast<std::size_t>(i)], CardName(i));
        }
    }
}

// A relay whose write fails in the data gets a failure of its own, and nothing of it is kept;
// a relay committed in the same group is kept all the same.
TEST_F(GroupedRelays, ARelayFailingMidwayLeavesTheOthersOfItsGroup) {
    const std::string first = StartMatch();
    const User d = server.Named("Dara");
    const std::string second = StartSecondMatch(d);
    // A second connection to the server's own database file. A trigger belongs to the stored
    // schema, so it also fires for inserts made through the server's connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.Dir() / "server.db").c_str(), &db), SQLITE_OK);
    // Waits up to five seconds if the server holds the database lock, instead of failing at once.
    sqlite3_busy_timeout(db, 5'000);
    // Fails just the insert whose body mentions Card_1_5; the other two moves, Card_0_1 and
    // Card_0_2, don't match the pattern. RAISE(ABORT) undoes the failing statement but keeps the
    // transaction open, so the rest of the group can still be committed.
    const std::string trigger =
        "CREATE TRIGGER fail_one BEFORE INSERT ON inbox_log WHEN NEW.body_json LIKE "
        "'%Card_1_5%' BEGIN SELECT RAISE(ABORT, 'injected'); END";
    EXPECT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    GameService& game = server.Get().Handler().Game();
    // The counter may already include earlier relays, so the wait below looks for an increase of
    // one rather than for a fixed number.
    const std::uint64_t takenBefore = game.CountRelays().taken;
    // Polls the relay counters until the given condition holds or five seconds have passed, and
    // returns whether it holds at the end. This keeps a stuck server from hanging the test.
    auto reached = [&game](auto counted) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!counted(game.CountRelays()) && std::chrono::steady_clock::now() < deadline) {
        }
        return counted(game.CountRelays());
    };
    std::vector<std::thread> senders;
    // Sized in advance so that each thread writes to its own element and the vector never
    // reallocates under them.
    std::vector<Json> answers(3);
    auto send = [&](std::size_t i, const std::string& match, const User& user,
                    const std::string& moves) {
        // match and moves are copied, since the string made from a literal dies when send returns,
        // perhaps before the thread has run. user may stay a reference, as the fixture's players
        // outlive the threads.
        senders.emplace_back([&, i, match, moves] { answers[i] = Move(match, user, moves).json; });
    };
    {
        // The committing thread takes the first move and waits for the lock; the next two
        // queue meanwhile and make up one group.
        std::unique_lock lock(server.Get().Core().mutex);
        send(0, first, a, "Card_0_1");
        // EXPECT rather than ASSERT: returning here would destroy threads that are not yet joined,
        // which terminates the program.
        EXPECT_TRUE(reached([&](auto n) { return n.taken == takenBefore + 1; }));
        send(1, first, a, "Card_1_5");
        send(2, second, c, "Card_0_2");
        // Both moves have to be queued before the lock is released, or they could be committed in
        // separate groups and the test would prove nothing about a shared one.
        EXPECT_TRUE(reached([](auto n) { return n.queued == 2; }));
    }
    // Joined only after the lock is released: the senders wait for answers that the committing
    // thread can't give while the test holds the mutex.
    for (auto& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(answers[0]["isDone"], true);
    // Only the sender of the failing move hears of the failure; the move from the other match,
    // queued along with it, is answered as done.
    EXPECT_EQ(answers[1]["isDone"], false);
    EXPECT_EQ(answers[2]["isDone"], true);
    auto moves = [this](const User& user) {
        std::vector<std::string> out;
        for (const auto& message : Messages(user)) {
            if (message["type"] == "makeMove") {
                out.push_back(message["messageData"]["moveList"]);
            }
        }
        return out;
    };
    // The inboxes agree with the answers: Card_1_5 left no trace with b, and d received its move
    // although the group had a failure in it.
    EXPECT_EQ(moves(b), std::vector<std::string>{"Card_0_1"});
    EXPECT_EQ(moves(d), std::vector<std::string>{"Card_0_2"});
}

}  // namespace
}  // namespace zumbra::server::testing
