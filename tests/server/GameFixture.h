#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/TestServer.h"

namespace zumbra::server::testing {

// A server with three named players; `StartMatch` pairs the first two by random search.
class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(ServerConfig config = TestServer::DefaultConfig())
        : server(std::move(config)),
          a(server.Named("Alba")),
          b(server.Named("Bruno")),
          c(server.Named("Cira")) {}

    // For the tests of the relay itself (order, once-only, streams, limits, durability), whose
    // made-up deals and moves no match's rules would allow.
    static ServerConfig UncheckedRelays() {
        ServerConfig config = TestServer::DefaultConfig();
        config.refereeMatches = false;
        return config;
    }

    // Pairs a (the master) with b and waits for both "startMatch" messages, which the server
    // writes just after the second answer has gone out. Neither player holds an event stream.
    std::string StartMatch() {
        const auto first = server.Game("matchmake/simpleSearch/?playerId=" + a.uid, a.idToken);
        const std::string matchId = first.json["matchRequest"]["matchId"];
        const auto second = server.Game("matchmake/simpleSearch/?playerId=" + b.uid, b.idToken);
        EXPECT_EQ(second.json["matchRequest"]["matchId"], matchId);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((InboxSize(a) == 0 || InboxSize(b) == 0) &&
               std::chrono::steady_clock::now() < deadline) {
        }
        for (const User* user : {&a, &b}) {
            const auto messages = Messages(*user);
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_TRUE(!messages.empty() && messages[0]["type"] == "startMatch");
        }
        ClearInbox(a);
        ClearInbox(b);
        return matchId;
    }

    nlohmann::json Inbox(const User& user) {
        return Request(server.Port(), "GET", "/db/v1/value?path=messages%2F" + user.uid,
                       user.idToken)
            .json;
    }
    std::size_t InboxSize(const User& user) {
        const auto inbox = Inbox(user);
        return inbox.is_object() ? inbox.size() : 0;
    }
    // The messages of an inbox in key order.
    std::vector<nlohmann::json> Messages(const User& user) {
        std::vector<nlohmann::json> out;
        const auto inbox = Inbox(user);
        if (inbox.is_object()) {
            for (const auto& [key, value] : inbox.items()) {
                out.push_back(value);
            }
        }
        return out;
    }
    void ClearInbox(const User& user) {
        Request(server.Port(), "DELETE", "/db/v1/value?path=messages%2F" + user.uid, user.idToken);
    }
    // The name of the card of deck number n (0..39), as a table sends it in a move text.
    static std::string CardName(int n) {
        return "Card_" + std::to_string(n / 10) + "_" + std::to_string(n % 10 + 1);
    }
    HttpAnswer Move(const std::string& matchId, const User& user, const std::string& moves) {
        return server.Game("match/makeMove/" + matchId + "/" + user.uid + "/?moveList=" + moves,
                           user.idToken);
    }
    // Pairs c (the master) with d by random search, beside the match of a and b.
    std::string StartSecondMatch(const User& d) {
        server.Game("matchmake/simpleSearch/?playerId=" + c.uid, c.idToken);
        return server.Game("matchmake/simpleSearch/?playerId=" + d.uid, d.idToken)
            .json["matchRequest"]["matchId"];
    }
    // a's moves in the first match and c's in the second, sent at once from two threads, so
    // that they share the server's commit groups.
    void SendMovesAtOnce(const std::string& first, const std::string& second, int count) {
        auto send = [this, count](const std::string& match, const User& user) {
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(Move(match, user, CardName(i)).json["isDone"], true);
            }
        };
        std::thread one(send, first, a);
        std::thread two(send, second, c);
        one.join();
        two.join();
    }

    TestServer server;
    User a;
    User b;
    User c;
};

}  // namespace zumbra::server::testing
