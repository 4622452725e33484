/*
 * Checks the game client's requests and its handling of answers against a fake HTTP layer, frame
 * by frame on a simulated clock. A call on the client queues a request, stepping sends it, the
 * test answers or fails it by index, and more stepping lets the client handle that. Effects are
 * then read from the recorder's events, the preferences, the log and the list of sent requests.
 * Deals and moves share one queue with resends, so several tests count requests to prove what was
 * held back or repeated. Frame length matters throughout, because waits are measured in simulated
 * seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "foundation/bus/EventManager.h"
#include "online/NetworkingController.h"
#include "online/connection/RelayBacklog.h"
#include "tests/online/FakedOnlineTest.h"
#include "tests/support/online/OnlineDevice.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::Controllers::NetworkingController;

// The fake layer answers, so nothing has to listen here. The trailing slash belongs to the base:
// the paths compared below start without one.
constexpr const char* kBase = "http://127.0.0.1:9/game/";

class Client : public FakedOnlineTest {
protected:
    Client() {
        // With frames of 0.01 s, the 20 frames of Settle last 0.2 s, well short of the one-second
        // wait before a first resend. Settling therefore doesn't trigger a resend by itself.
        headless.SetFrameSeconds(0.01);
        engine::Runtime& runtime = headless.Runtime();
        engine::GameObject& object = runtime.Scenes().CreateObject("Online");
        object.KeepAcrossLoads();
        recorder = &object.AddComponent<Recorder>();
        // The base fixture has already set up a signed-in user, so the recorder must not start a
        // sign-in of its own.
        recorder->signInOnStart = false;
        client = &object.AddComponent<NetworkingController>();
        client->firebaseURL = kBase;
        // Three resends on top of the first send, so at most four requests for one deal or move.
        client->moveResendLimit = 3;
    }

    // Steps until every request sent so far has been sent out and answered ones handled.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            headless.Step();
        }
    }
    // Settles first so that the newest request has really gone out before it is picked as the
    // last, and again so that the answer is handled on return. The assertion leaves only this
    // helper; the calling test carries on.
    void AnswerLast(const std::string& body) {
        Settle();
        ASSERT_FALSE(http->sent.empty());
        http->Answer(http->sent.size() - 1, body);
        Settle();
    }
    // Needs at least one sent request, since the index is unsigned and would wrap on an empty
    // list.
    std::string LastPath() { return http->Path(http->sent.size() - 1, kBase); }

    Recorder* recorder = nullptr;
    NetworkingController* client = nullptr;
};

TEST_F(Client, ADealOrMoveTheServerDidNotTakeIsResentLaterUpToTheBoundUnderOneRequestId) {
    enum class Refusal { NotDone, RateLimited, NetworkFailed };
    struct Case {
        bool deal;
        int limit;
        int refusals;
        Refusal refusal;
        // Expected number of requests: the first send plus the smaller of limit and refusals.
        // Limit 3 with 5 refusals gives 4, limit 3 with 1 refusal gives 2, and limit 0 gives 1
        // however often it is refused.
        std::size_t sends;
    };
    const Case cases[] = {
        {false, 0, 5, Refusal::NotDone, 1},      {false, 3, 1, Refusal::NotDone, 2},
        {false, 3, 5, Refusal::NotDone, 4},      {false, 1, 0, Refusal::NotDone, 1},
        {true, 3, 2, Refusal::RateLimited, 3},   {true, 3, 5, Refusal::NetworkFailed, 4},
        {false, 3, 2, Refusal::NetworkFailed, 3}};
    const std::string movePath = "match/makeMove/mGame/uMe/?moveList=Card_1_1%2CCard_2_4";
    // The arguments are not in the order of the query: SendDeckCards("1,2", "4", "3") puts its
    // first list in playAreaCardsList, the second in playerCardsList and the third in
    // enemyCardsList. Commas inside a list are escaped as %2C.
    const std::string dealPath =
        "match/setGameCards/mGame/uMe/?playerCardsList=4&playAreaCardsList=1%2C2&"
        "enemyCardsList=3";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.deal << c.limit << c.refusals);
        http->sent.clear();
        client->moveResendLimit = c.limit;
        if (c.deal) {
            client->SendDeckCards("1,2", "4", "3");
        } else {
            client->MakeMove("Card_1_1,Card_2_4");
        }
        // Eight rounds are more than any case needs. The loop normally ends at the break, when the
        // newest request is already answered, meaning no resend followed the last answer.
        for (int answer = 0; answer < 8; ++answer) {
            Settle();
            if (http->sent.empty() || http->sent.back().answered) {
                break;
            }
            const std::size_t last = http->sent.size() - 1;
            // Rounds below the refusal count refuse and the next one accepts. With 5 refusals and
            // a limit of 3, the sends run out before an accepting round is reached.
            if (answer >= c.refusals) {
                http->Answer(last, R"({"isDone":true})");
            } else if (c.refusal == Refusal::NotDone) {
                http->Answer(last, "ERROR busy");
            } else if (c.refusal == Refusal::RateLimited) {
                http->Answer(last, R"({"isDone":false,"message":"Too many requests"})", 429);
            } else {
                http->Fail(last, "connection refused");
            }
            // The resend waits: one second after the first refusal, then twice as long each time.
            const std::size_t before = http->sent.size();
            // Brackets the doubling wait from both sides. In round 2 the wait is 4 s: after 3.6 s
            // nothing may have gone out, and by 4.4 s the resend is due.
            headless.StepSeconds(0.9 * static_cast<double>(1 << answer));
            EXPECT_EQ(http->sent.size(), before);
            headless.StepSeconds(0.2 * static_cast<double>(1 << answer));
        }
        Settle();
        ASSERT_EQ(http->sent.size(), c.sends);
        for (std::size_t i = 0; i < http->sent.size(); ++i) {
            EXPECT_EQ(http->Path(i, kBase), c.deal ? dealPath : movePath);
            // A resend must repeat the first request's id; a fresh id would make it look like
            // another move or deal.
            EXPECT_EQ(http->Header(i, "X-Request-Id"), http->Header(0, "X-Request-Id"));
        }
    }
    EXPECT_TRUE(headless.LogContains("Make Move Error: False"));
}

TEST_F(Client, ARelayLeftUntakenIsOwedToTheMatchUntilTheServerTakesItAndStopsWithTheMatch) {
    auto& backlog = headless.Runtime().Get<Marrowgate::Helpers::RelayBacklog>();
    client->MakeMove("Card_1_1");
    AnswerLast("ERROR busy");
    EXPECT_TRUE(backlog.Holds("mGame"));
    // Just past the one-second wait, so the move goes out again and can be accepted, which clears
    // the debt.
    headless.StepSeconds(1.1);
    AnswerLast(R"({"isDone":true})");
    EXPECT_FALSE(backlog.Holds("mGame"));

    client->SendDeckCards("1", "2", "3");
    AnswerLast("ERROR busy");
    // The move, its resend and the deal make three.
    ASSERT_EQ(http->sent.size(), 3U);
    // The refused deal belongs to mGame. Once the current match is another one, its resend must
    // not go out, and five seconds leave ample room for the one-second wait to show otherwise.
    preferences->SetString("GameId", "mNext");
    headless.StepSeconds(5.0);
    EXPECT_EQ(http->sent.size(), 3U);
}

TEST_F(Client, AnAnswerIsHandledAtTheNextLookOnRealTimeAlsoWhileTheGameClockStands) {
    client->pollSeconds = 0.2;  // twenty frames
    // Stops game time only. If the client's look for answers ran on scaled time, this answer would
    // never be handled.
    headless.Runtime().Time().SetTimeScale(0.0);
    client->GetMatches();
    headless.Step(2);
    ASSERT_EQ(http->sent.size(), 1u);
    http->Answer(0, R"({"isDone":true,"matchRequests":[]})");
    // Twelve frames have passed in all, 0.12 s, so the 0.2 s look is not due yet. The next fifteen
    // bring it to 0.27 s, past one interval.
    headless.Step(10);
    EXPECT_FALSE(recorder->matchList.has_value());
    headless.Step(15);
    EXPECT_TRUE(recorder->matchList.has_value());
}

TEST_F(Client, RequestsCarryTheBearerTokenAndJsonHeadersAndTheLogNeverShowsTheToken) {
    // Debug logging is on so that the token's absence means something: the request line is proved
    // to be in the log first.
    client->isDebug = true;
    client->GetMatches();
    Settle();
    ASSERT_EQ(http->sent.size(), 1u);
    const auto& request = http->sent[0].request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, std::string(kBase) + "matchmake/getMatches/?");
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(60'000));
    EXPECT_EQ(http->Header(0, "Authorization"), std::string("Bearer ") + FakeAuth::kIdToken);
    EXPECT_EQ(http->Header(0, "Accept"), "application/json");
    EXPECT_EQ(http->Header(0, "Content-Type"), "application/json");
    EXPECT_TRUE(headless.LogContains("Request: " + request.url));
    EXPECT_FALSE(headless.LogContains(FakeAuth::kIdToken));
}

TEST_F(Client, ABodyThatIsNotTheRecordCallsNothingAndANetworkErrorIsLogged) {
    // Covers an empty body, a wrong root type, plain text, wrong field types, a body of 1,048,576
    // characters and bytes that are not valid UTF-8. None may raise the match list event.
    const std::string unreadable[] = {"",
                                      "[]",
                                      "err",
                                      R"({"matchRequests":5})",
                                      R"({"isDone":"yes"})",
                                      std::string(1 << 20, 'x'),
                                      "\xff\xfe\xfd"};
    for (const std::string& body : unreadable) {
        // Cut to 20 characters so that a failure doesn't print the megabyte body.
        SCOPED_TRACE(body.substr(0, 20));
        client->GetMatches();
        AnswerLast(body);
        EXPECT_FALSE(recorder->matchList.has_value());
    }
    client->GetMatches();
    Settle();
    http->Fail(http->sent.size() - 1, "Connection refused");
    Settle();
    EXPECT_TRUE(headless.LogContains("Error: Connection refused"));
    EXPECT_FALSE(recorder->matchList.has_value());
    // One line per answer stays short, also for a huge body.
    for (const auto& line : headless.Log().Lines()) {
        EXPECT_LT(line.text.size(), 400u);
    }
    // A not-done answer still empties the lobby's list.
    client->GetMatches();
    // Unlike "[]", an empty object is a readable record with its fields absent, so it counts as
    // not done and still raises the event, with an empty list.
    AnswerLast("{}");
    ASSERT_TRUE(recorder->matchList.has_value());
    EXPECT_TRUE(recorder->matchList->empty());
}

TEST_F(Client, ANotDoneSearchStoresNothingAndClosesItsPopupWithTheError) {
    client->SearchRandomGameAsync();
    Settle();
    EXPECT_EQ(LastPath(), "matchmake/simpleSearch/?playerId=uMe");
    // The answer does name a match, but without isDone the name must not reach either the
    // preferences or gameID.
    AnswerLast(R"({"isDone":false,"matchRequest":{"matchId":"mNew"}})");
    EXPECT_EQ(preferences->GetString("GameId"), "mGame");
    EXPECT_EQ(client->gameID, "");
    EXPECT_EQ(recorder->hidden, std::vector<std::string>{"PopupSearchingPlayer"});
    EXPECT_EQ(recorder->popups, std::vector<std::string>{"PopupErrorMessage"});
    EXPECT_EQ(recorder->errorTexts.size(), 1u);

    // An identifier outside the rule counts as no match either.
    client->CreateMatch();
    // A match id becomes a path segment in later requests, so one containing slashes and dots is
    // refused even in a done answer.
    AnswerLast(R"({"isDone":true,"matchRequest":{"matchId":"m/../x"}})");
    EXPECT_EQ(preferences->GetString("GameId"), "mGame");
    EXPECT_EQ(recorder->hidden.back(), "PopupCreateMatch");
}

TEST_F(Client, ALateSearchAnswerLeavesTheMatchJoinedSinceAlone) {
    client->SearchRandomGameAsync();
    Settle();
    client->JoinMatch("mJoined");
    preferences->SetString("GameId", "mJoined");
    Settle();
    // Answered by index, because the search is request 0 and is no longer the newest once the join
    // has gone out.
    http->Answer(0, R"({"isDone":true,"matchRequest":{"matchId":"mSearch"}})");
    Settle();
    EXPECT_EQ(preferences->GetString("GameId"), "mJoined");
    // A current answer is stored in both places.
    client->SearchRandomGameAsync();
    AnswerLast(R"({"isDone":true,"matchRequest":{"matchId":"mSearch2"}})");
    EXPECT_EQ(preferences->GetString("GameId"), "mSearch2");
    EXPECT_EQ(client->gameID, "mSearch2");
    client->CancelRandomSearch();
    Settle();
    // The cancel request names the id that the search answer stored.
    EXPECT_EQ(LastPath(), "matchmake/cancelSearch/mSearch2/?");
}

TEST_F(Client, ARefusedDisplayNameIsNoLongerThePlayersName) {
    preferences->SetString("PlayerName", "Ana");
    client->SetDisplayNameAsync("Ana", "es");
    AnswerLast(R"({"isDone":true})");
    EXPECT_EQ(preferences->GetString("PlayerName"), "Ana");
    // The same name is sent again, so the refusal concerns the name already stored, and the key is
    // removed rather than left at the earlier accepted value.
    client->SetDisplayNameAsync("Ana", "es");
    AnswerLast(R"({"isDone":false,"message":"taken"})");
    EXPECT_FALSE(preferences->HasKey("PlayerName"));
    // Without a signed-in player nothing goes out.
    preferences->SetString("PlayerId", "");
    const std::size_t sent = http->sent.size();
    client->SetDisplayNameAsync("Ana", "es");
    Settle();
    EXPECT_EQ(http->sent.size(), sent);
}

TEST_F(Client, TheOpponentsNameComesOnlyFromADoneAnswerForTheCurrentOpponent) {
    preferences->SetString("OpponentId", "uOpp");
    client->GetDisplayNameAsync("uOpp");
    AnswerLast(R"({"isDone":false,"displayName":""})");
    EXPECT_TRUE(recorder->enemyNames.empty());
    EXPECT_FALSE(preferences->HasKey("OpponentName"));
    // A done answer about someone who is not the current OpponentId. That it raised no event
    // either is shown by the exact list below, which holds only Bruno.
    client->GetDisplayNameAsync("uOld");
    AnswerLast(R"({"isDone":true,"displayName":"Old"})");
    EXPECT_FALSE(preferences->HasKey("OpponentName"));
    client->GetDisplayNameAsync("uOpp");
    AnswerLast(R"({"isDone":true,"displayName":"Bruno"})");
    EXPECT_EQ(recorder->enemyNames, std::vector<std::string>{"Bruno"});
    EXPECT_EQ(preferences->GetString("OpponentName"), "Bruno");
}

TEST_F(Client, NameCheckLeaderboardAndRematchStatusAnswersBecomeTheirEvents) {
    client->GetIsUniqueName("Ana");
    AnswerLast(R"({"isDone":true})");
    client->GetIsUniqueName("Bea");
    AnswerLast("ERROR");
    // A done answer is heard as false and the text ERROR as true, in the order the names were
    // asked.
    EXPECT_EQ(recorder->uniqueNames, (std::vector<std::optional<bool>>{false, true}));

    client->GetLeaderBoardPlayers();
    AnswerLast(R"({"isDone":false,"playerIds":["a"],"wins":["1"],"playerCountries":["es"]})");
    EXPECT_FALSE(recorder->leaderboard.has_value());
    client->GetLeaderBoardPlayers();
    AnswerLast(
        R"({"isDone":true,"playerIds":["a","b"],"wins":["9"],"playerCountries":["es","it"]})");
    ASSERT_TRUE(recorder->leaderboard.has_value());
    // The lists have lengths 2, 1 and 2 and are cut to the shortest, so only "a", which has a win
    // count, remains.
    EXPECT_EQ(recorder->leaderboard->PlayerIds, std::vector<std::string>{"a"});

    client->CheckRematchStatus();
    AnswerLast(R"({"isDone":true,"status":"rematchOffered"})");
    EXPECT_EQ(recorder->startingRematch, 0);
    client->CheckRematchStatus();
    AnswerLast(R"({"isDone":true,"status":"rematchAccepted"})");
    EXPECT_EQ(recorder->startingRematch, 1);
    EXPECT_EQ(LastPath(), "match/rematchStart/mGame/uMe/?");
}

TEST_F(Client, DealsAndMovesLeaveOneAfterTheOtherInTheOrderAsked) {
    client->SendDeckCards("1,2,3,4", "5,6,7", "8,9,10");
    client->MakeMove("Card_1_1");
    client->GetMatches();
    Settle();
    // Three calls but two requests: the move waits for the deal's answer, while the match list is
    // not part of that queue and overtakes it.
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(LastPath(), "matchmake/getMatches/?");
    EXPECT_EQ(http->Path(0, kBase).rfind("match/setGameCards/mGame/uMe/", 0), 0u);
    http->Answer(0, R"({"isDone":true})");
    Settle();
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(LastPath(), "match/makeMove/mGame/uMe/?moveList=Card_1_1");
}

TEST_F(Client, AnAnswerAfter59SecondsIsHandledAndOneAfter61SecondsEndsAsATimeout) {
    struct Case {
        int answerSeconds;
        bool handled;
    };
    const Case cases[] = {{59, true}, {61, false}};
    // Longer frames make a minute about 240 steps instead of 6,000. Settle now spans 5 s, more
    // than the one-second resend wait.
    headless.SetFrameSeconds(0.25);
    engine::Runtime& runtime = headless.Runtime();
    // Ties the fake's timeouts to the runtime's simulated clock, in milliseconds, so that a minute
    // passes by stepping alone.
    http->UseClock([&runtime] {
        return std::chrono::milliseconds(
            static_cast<std::int64_t>(runtime.Time().RealTime() * 1e3));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerSeconds);
        http->sent.clear();
        // The cases share one client, so the log, the request list and the match id are reset; the
        // first case leaves mSlow behind, and its log lines would spoil the count.
        headless.Runtime().Log().Clear();
        preferences->SetString("GameId", "mGame");
        client->SearchRandomGameAsync();
        client->SendDeckCards("1,2,3,4", "5,6,7", "8,9,10");
        client->MakeMove("Card_1_1");
        Settle();
        ASSERT_EQ(http->sent.size(), 2u);
        const auto answerAt = http->sent[0].sentAt + std::chrono::seconds(c.answerSeconds);
        while (std::chrono::duration<double>(runtime.Time().RealTime()) < answerAt) {
            headless.Step();
        }
        http->Answer(0, R"({"isDone":true,"matchRequest":{"matchId":"mSlow"}})");
        http->Answer(1, R"({"isDone":true})");
        Settle();

        EXPECT_EQ(preferences->GetString("GameId"), c.handled ? "mSlow" : "mGame");
        // Two timeouts are expected at 61 s, one for the search and one for the deal, as both went
        // out together.
        EXPECT_EQ(headless.Log().Count("Error: Operation timed out after 60000 milliseconds"),
                  c.handled ? 0u : 2u);
        // Handled or timed out, the deal no longer holds up the move behind it; a timed-out deal
        // goes again behind the move, under its request id, and nothing else is sent again.
        ASSERT_EQ(http->sent.size(), 3u);
        EXPECT_EQ(LastPath(), "match/makeMove/mGame/uMe/?moveList=Card_1_1");
        // At 59 s only the move is outstanding. At 61 s the timed-out deal still counts as well,
        // waiting behind the move for its resend.
        EXPECT_EQ(client->Pending(), c.handled ? 1u : 2u);
        http->Answer(2, R"({"isDone":true})");
        Settle();
        if (!c.handled) {
            ASSERT_EQ(http->sent.size(), 4u);
            EXPECT_EQ(http->Header(3, "X-Request-Id"), http->Header(1, "X-Request-Id"));
            http->Answer(3, R"({"isDone":true})");
            Settle();
        }
        EXPECT_EQ(http->sent.size(), c.handled ? 3u : 4u);
        EXPECT_EQ(client->Pending(), 0u);
    }
}

}  // namespace
