/*
 * Sends requests to the push and analytics endpoints of a live TestServer, then looks into its
 * storage to see what was kept. Each test sends accepted and refused input to the same server, so
 * the closing storage check also shows that the refused requests left nothing behind.
 */
#include <gtest/gtest.h>

#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

using Json = nlohmann::json;

// Uses RawRequest because Request has no parameter for the X-Push-Token header. Connection: close
// matters, as RawRequest reads until the connection ends or its five seconds run out. An empty
// token leaves the header out.
HttpAnswer Subscribe(std::uint16_t port, const std::string& pushToken, const std::string& topic) {
    const std::string body = Json{{"topic", topic}}.dump();
    const std::string raw = RawRequest(
        port, "POST /msg/v1/subscribe HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
                  (pushToken.empty() ? std::string() : "X-Push-Token: " + pushToken + "\r\n") +
                  "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    HttpAnswer answer;
    // In "HTTP/1.1 200 OK" the status code is the three characters from index 9.
    answer.status = std::stoi(raw.substr(9, 3));
    answer.body = raw.substr(raw.find("\r\n\r\n") + 4);
    answer.json = Json::parse(answer.body, nullptr, false);
    return answer;
}

TEST(PushStandIn, SubscribesOnlyRegisteredTokensToValidTopics) {
    TestServer server;
    const auto registered = Request(server.Port(), "POST", "/msg/v1/register", {}, "{}");
    ASSERT_EQ(registered.status, 200);
    const std::string token = registered.json["token"];
    EXPECT_EQ(Subscribe(server.Port(), token, "TestTopic").json, (Json{{"ok", true}}));
    EXPECT_EQ(Subscribe(server.Port(), token, "TestTopic").status, 200);
    EXPECT_EQ(Subscribe(server.Port(), "", "TestTopic").status, 401);
    EXPECT_EQ(Subscribe(server.Port(), "unknown", "TestTopic").status, 401);
    EXPECT_EQ(Subscribe(server.Port(), token, "bad/topic").status, 400);
    const auto topics = server.WithStorage(
        [&](Storage& s) { return s.ListTopics(server.Get().Core().HashToken(token)); });
    // The repeated subscription adds no second entry and the refused ones add none.
    EXPECT_EQ(topics, (std::vector<std::string>{"TestTopic"}));
    EXPECT_EQ(server.Logs().find(token), std::string::npos);
}

TEST(AnalyticsStandIn, StoresWellFormedBatchesWhole) {
    TestServer server;
    const Json good = Json::array(
        {Json{{"name", "Multiplayer"}, {"params", {{"RandomOpponent", "Started"}}}, {"ts", 5}},
         Json{{"name", "app_open"}}});
    EXPECT_EQ(Request(server.Port(), "POST", "/analytics/v1/events", {}, good.dump()).status, 200);
    // The second batch opens with a valid event, so storing events before the whole batch is
    // checked would push the final count above 2.
    const std::string bad[] = {
        "{}",
        Json::array({Json{{"name", "ok"}}, Json{{"name", "bad name"}}}).dump(),
        Json::array({Json{{"name", "x"}, {"params", 3}}}).dump(),
        "not json",
    };
    for (const auto& body : bad) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Request(server.Port(), "POST", "/analytics/v1/events", {}, body).status, 400);
    }
    EXPECT_EQ(server.WithStorage([](Storage& s) { return s.CountAnalyticsEvents(); }), 2u);
}

}  // namespace
}  // namespace zumbra::server::testing
