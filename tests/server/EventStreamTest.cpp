/*
 * Tests how inbox changes reach clients as server-sent events, at two levels. The StreamHub tests
 * call the hub directly with a RecordingSink and pass times in as plain numbers. The EventStream
 * and HeldStream tests run a whole server, change inboxes through game requests, deletes or the
 * hub, and read the resulting frames from a socket. Most timing uses the server's test clock,
 * while HeldStream also waits in real time because I/O timeouts are its subject.
 */
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <thread>

#include "server/StreamHub.h"
#include "tests/server/GameFixture.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

// Stands in for a network stream: frames are kept in the order the hub hands them over, and the
// closing frame is stored like the others before finished is set.
class RecordingSink final : public StreamSubscriber {
public:
    void Send(std::string frame) override { frames.push_back(std::move(frame)); }
    void Finish(std::string frame) override {
        frames.push_back(std::move(frame));
        finished = true;
    }
    std::vector<std::string> frames;
    bool finished = false;
};

TEST(StreamHub, ReportsAChildAsAddedOncePerSubscription) {
    StreamHub hub(4, 100);
    auto sink = std::make_shared<RecordingSink>();
    const auto id = hub.Add("u1", sink, 0);
    ASSERT_TRUE(id);
    // The replay already reported key 1, so the live report of key 1 is dropped, as is the second
    // report of key 2. Key 3 belongs to another user. That leaves two frames, for keys 1 and 2.
    hub.ReplayAdded(*id, "0000000000000001", "{}", 0);
    hub.ChildAdded("u1", "0000000000000001", "{}", 0);
    hub.ChildAdded("u1", "0000000000000002", "{}", 0);
    hub.ChildAdded("u1", "0000000000000002", "{}", 0);
    hub.ChildAdded("u2", "0000000000000003", "{}", 0);
    ASSERT_EQ(sink->frames.size(), 2u);
    EXPECT_EQ(sink->frames[1],
              "event: child_added\ndata: {\"key\":\"0000000000000002\",\"value\":{}}\n\n");
}

TEST(StreamHub, CapsStreamsPerUserAndRemembersWhenTheLastClosed) {
    StreamHub hub(2, 100);
    auto sink = std::make_shared<RecordingSink>();
    const auto first = hub.Add("u1", sink, 10);
    const auto second = hub.Add("u1", sink, 10);
    // The hub was built with a cap of 2, so the third stream of u1 gets no id, while u2 has a
    // count of its own.
    EXPECT_FALSE(hub.Add("u1", sink, 10));
    EXPECT_TRUE(hub.Add("u2", sink, 10));
    // Closing one of two streams at time 20 leaves the user connected; the time that counts is 30,
    // when the last one closes.
    hub.Remove(*first, 20);
    EXPECT_TRUE(hub.IsConnected("u1"));
    hub.Remove(*second, 30);
    EXPECT_FALSE(hub.IsConnected("u1"));
    EXPECT_EQ(hub.DisconnectedSinceMs("u1"), 30);
}

TEST(StreamHub, ForgetsOldClosingsSoItsTableStaysBounded) {
    StreamHub hub(4, 100);
    auto sink = std::make_shared<RecordingSink>();
    for (int i = 0; i < 50; ++i) {
        const auto id = hub.Add("u" + std::to_string(i), sink, 0);
        // Users 0 to 39 close at time 10 and users 40 to 49 at time 30. Forgetting everything
        // before 20 leaves ten entries, and a forgotten user such as u0 reads as 0.
        hub.Remove(*id, i < 40 ? 10 : 30);
    }
    hub.ForgetClosedBefore(20);
    EXPECT_EQ(hub.RememberedClosings(), 10u);
    EXPECT_EQ(hub.DisconnectedSinceMs("u0"), 0);
    EXPECT_EQ(hub.DisconnectedSinceMs("u45"), 30);
}

class EventStream : public GameFixture {
protected:
    EventStream() : GameFixture(UncheckedRelays()) {}
};

TEST_F(EventStream, ReplaysExistingChildrenInKeyOrderThenStreamsLiveOnes) {
    const std::string g = StartMatch();
    Move(g, a, "Card_0_1");
    Move(g, a, "Card_0_2");
    // Opened after two moves and before the third, so the reader has to see the replay and the
    // live stream join without a gap or a repeat.
    StreamReader stream(server.Port(), b.idToken, b.uid);
    EXPECT_NE(stream.Head().find("200"), std::string::npos);
    EXPECT_NE(stream.Head().find("text/event-stream"), std::string::npos);
    Move(g, a, "Card_0_3");
    std::vector<std::string> keys;
    std::vector<std::string> moves;
    for (int i = 0; i < 3; ++i) {
        const auto event = ParseFrame(stream.NextFrame().value_or(""));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->event, "child_added");
        keys.push_back(event->data["key"]);
        moves.push_back(event->data["value"]["messageData"]["moveList"]);
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"Card_0_1", "Card_0_2", "Card_0_3"}));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // In a sorted list equal keys are neighbours, so finding no equal pair means that no key came
    // twice.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// Moves of several matches at once are committed in groups, whose frames reach the streams in
// one hand-over per group: each stream still gets every move once, in order.
TEST_F(EventStream, StreamsGetEveryMoveOfConcurrentMatchesOnceInOrder) {
    const std::string first = StartMatch();
    const User d = server.Named("Dara");
    const std::string second = StartSecondMatch(d);
    StreamReader toB(server.Port(), b.idToken, b.uid);
    StreamReader toD(server.Port(), d.idToken, d.uid);
    constexpr int kMoves = 40;
    SendMovesAtOnce(first, second, kMoves);
    for (StreamReader* stream : {&toB, &toD}) {
        std::vector<std::string> moves;
        while (moves.size() < static_cast<std::size_t>(kMoves)) {
            // A missing frame becomes an empty string, which fails the assertion below, so a lost
            // move ends the loop instead of hanging it.
            const auto event = ParseFrame(stream->NextFrame().value_or(""));
            ASSERT_TRUE(event);
            // Other message types may arrive in between and are skipped, so only moves count
            // towards the 40.
            if (event->data["value"]["type"] == "makeMove") {
                moves.push_back(event->data["value"]["messageData"]["moveList"]);
            }
        }
        for (int i = 0; i < kMoves; ++i) {
            // Comparing by position catches more than a missing move: a repeated or swapped one
            // would put the wrong card at some index.
            EXPECT_EQ(moves[static_cast<std::size_t>(i)], CardName(i));
        }
    }
}

TEST_F(EventStream, DeletesAreReportedAsRemovedAndReadsSeeOnlyWhatIsLeft) {
    const std::string g = StartMatch();
    StreamReader stream(server.Port(), b.idToken, b.uid);
    Move(g, a, "Card_0_1");
    const auto added = ParseFrame(stream.NextFrame().value_or(""));
    ASSERT_TRUE(added);
    const std::string key = added->data["key"];
    const auto one = Request(server.Port(), "GET",
                             "/db/v1/value?path=messages%2F" + b.uid + "%2F" + key, b.idToken);
    EXPECT_EQ(one.json["type"], "makeMove");
    Request(server.Port(), "DELETE", "/db/v1/value?path=messages%2F" + b.uid + "%2F" + key,
            b.idToken);
    const auto removed = ParseFrame(stream.NextFrame().value_or(""));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->event, "child_removed");
    EXPECT_EQ(removed->data["key"], key);
    // With its only message deleted, the inbox reads as JSON null and not as an empty object.
    EXPECT_EQ(Inbox(b), nullptr);
}

TEST_F(EventStream, SendsAKeepAliveAfterQuietTime) {
    StreamReader stream(server.Port(), a.idToken, a.uid);
    // Moves the test clock and not real time. A line that begins with a colon is a comment in the
    // event stream format, so clients ignore the ping.
    server.AdvanceSeconds(15);
    EXPECT_EQ(stream.NextFrame(), ": ping");
}

TEST_F(EventStream, OnlyTheOwnInboxIsReachable) {
    // Another user's inbox, the root of all inboxes, a different tree under the caller's own id,
    // and a path that climbs out of the own inbox with "..": all are refused, for reading and
    // deleting alike.
    const std::string paths[] = {"messages%2F" + b.uid, "messages", "users%2F" + a.uid,
                                 "messages%2F" + a.uid + "%2F..%2Fx"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Request(server.Port(), "GET", "/db/v1/value?path=" + path, a.idToken).status,
                  403);
        EXPECT_EQ(Request(server.Port(), "DELETE", "/db/v1/value?path=" + path, a.idToken).status,
                  403);
    }
    // The own inbox without a token answers 401, and with a valid token but an unsupported method
    // 405, so neither is mistaken for the 403 of a foreign path.
    EXPECT_EQ(Request(server.Port(), "GET", "/db/v1/value?path=messages%2F" + a.uid).status, 401);
    EXPECT_EQ(Request(server.Port(), "PUT", "/db/v1/value?path=messages%2F" + a.uid, a.idToken,
                      "{\"x\":{\"type\":\"startMatch\"}}")
                  .status,
              405);
    StreamReader foreign(server.Port(), a.idToken, b.uid);
    EXPECT_NE(foreign.Head().find("403"), std::string::npos);
}

TEST_F(EventStream, StreamsBeyondThePerUserCapAreCancelled) {
    // The readers are kept in the vector so that all four streams stay open while the fifth is
    // tried.
    std::vector<std::unique_ptr<StreamReader>> open;
    for (int i = 0; i < 4; ++i) {
        open.push_back(std::make_unique<StreamReader>(server.Port(), a.idToken, a.uid));
    }
    StreamReader extra(server.Port(), a.idToken, a.uid);
    const auto event = ParseFrame(extra.NextFrame().value_or(""));
    ASSERT_TRUE(event);
    // The refusal arrives as an event inside the stream, so a client learns of it from its event
    // handling and finds a message there.
    EXPECT_EQ(event->event, "cancel");
    EXPECT_FALSE(event->data["message"].get<std::string>().empty());
}

TEST_F(EventStream, ReconnectAfterRestartReplaysAndIdsKeepIncreasing) {
    const std::string g = StartMatch();
    Move(g, a, "Card_2_1");
    std::string firstKey;
    {
        StreamReader stream(server.Port(), b.idToken, b.uid);
        firstKey = ParseFrame(stream.NextFrame().value_or(""))->data["key"];
        // The restart happens while the stream is open, and the reader must be told with a cancel
        // event rather than just lose the connection.
        server.Restart();
        EXPECT_EQ(ParseFrame(stream.NextFrame().value_or("")).value_or(StreamEvent{}).event,
                  "cancel");
    }
    StreamReader again(server.Port(), b.idToken, b.uid);
    const auto replayed = ParseFrame(again.NextFrame().value_or(""));
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->data["key"], firstKey);
    Move(g, a, "Card_2_2");
    const auto live = ParseFrame(again.NextFrame().value_or(""));
    ASSERT_TRUE(live);
    // Keys are compared as text, which matches the order of the ids only while the keys have equal
    // width, like the zero-padded 16-digit keys in the hub tests above.
    EXPECT_GT(live->data["key"].get<std::string>(), firstKey);
    EXPECT_EQ(live->data["value"]["messageData"]["moveList"], "Card_2_2");
}

// Streams held in real time against short I/O timeouts.
class HeldStream : public ::testing::Test {
protected:
    static ServerConfig ShortTimeouts() {
        ServerConfig config = TestServer::DefaultConfig();
        config.readTimeoutMs = 150;
        config.writeTimeoutMs = 150;
        return config;
    }

    // Must stay declared before the users, because members are initialised in order of declaration
    // and both users sign in through this server.
    TestServer server{ShortTimeouts()};
    User a = server.Named("Alba");
    User b = server.Named("Bruno");
};

TEST_F(HeldStream, StaysOpenPastTheTimeoutsWithOnlyKeepAlivesAndStillDelivers) {
    StreamReader stream(server.Port(), a.idToken, a.uid);
    ASSERT_NE(stream.Head().find("200"), std::string::npos);
    // The stream must outlive several timeout periods in real time, not on the test clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.AdvanceSeconds(15);
    EXPECT_EQ(stream.NextFrame(std::chrono::seconds(2)), ": ping");
    // Another 500 ms, more than three periods of 150 ms, shows that the stream also survives after
    // a keep-alive, before a real event is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
    server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken);
    const auto event = stream.NextEvent(std::chrono::seconds(2));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->event, "child_added");
    EXPECT_EQ(event->data["value"]["type"], "startMatch");
}

TEST_F(HeldStream, AWriteThatStallsEndsTheStream) {
    namespace net = boost::asio;
    net::io_context ioc;
    net::ip::tcp::socket socket(ioc);
    socket.open(net::ip::tcp::v4());
    // A small receive buffer, set before connecting, makes the server's writes stall sooner, since
    // this client does not read at all.
    socket.set_option(net::socket_base::receive_buffer_size(4096));
    socket.connect({net::ip::make_address("127.0.0.1"), server.Port()});
    const std::string request = "GET /db/v1/listen?path=messages%2F" + a.uid +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                a.idToken + "\r\n\r\n";
    net::write(socket, net::buffer(request));
    StreamHub& hub = server.Get().Core().hub;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The request was only written, so the test waits until the hub knows the stream; children
    // added earlier would not be sent to it live.
    while (!hub.IsConnected(a.uid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // Without this check the last expectation would also pass if the stream had never been opened.
    ASSERT_TRUE(hub.IsConnected(a.uid));
    // Far more than the socket buffers hold, in few enough frames that the queue cap never acts.
    const std::string big = nlohmann::json(std::string(64 * 1024, 'x')).dump();
    // 200 frames of 64 KiB come to about 12.5 MiB. Each key is new, because the hub drops a key it
    // has already reported to a stream.
    for (int i = 1; i <= 200; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%016d", i);
        hub.ChildAdded(a.uid, key, big, server.Clock().NowMs());
    }
    // Shares the 5 s deadline with the wait above, which leaves ample room for a write timeout of
    // 150 ms.
    while (hub.IsConnected(a.uid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(hub.IsConnected(a.uid));
}

}  // namespace
}  // namespace zumbra::server::testing
