/*
 * Sends malformed, oversized and misdirected requests to a running TestServer and checks that they
 * come back as errors while the server keeps working. Requests that are broken at the byte level
 * go through RawRequest; well-formed ones with a wrong path, method or body go through Request.
 * The connection cap test depends on its order of steps: sign in, fill the cap with idle sockets,
 * probe, release the sockets, then retry.
 */
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <vector>

#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

TEST(BadInput, OversizedOrMalformedRequestsGetAClearErrorAndTheServerStaysUp) {
    TestServer server;
    struct Case {
        std::string name;
        std::string bytes;
        const char* status;
    };
    const Case cases[] = {
        {"long request line",
         "GET /game/isNameUnique?displayName=" + std::string(20'000, 'a') +
             " HTTP/1.1\r\nHost: x\r\n\r\n",
         "431"},
        {"long header",
         "GET /health HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20'000, 'b') + "\r\n\r\n",
         "431"},
        {"large body",
         "POST /auth/v1/signIn HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" +
             std::string(100'000, '{'),
         "413"},
        {"garbage", "\x01\x02 nonsense\r\n\r\n", "400"},
        {"bad version", "GET /health HTTP/9\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = RawRequest(server.Port(), c.bytes);
        // "HTTP/1.1 " is 9 characters and the status 3, so the first 12 hold exactly the part
        // compared, such as "HTTP/1.1 431"; the reason phrase is left open.
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status);
        EXPECT_NE(reply.find("\"error\""), std::string::npos);
    }
    EXPECT_EQ(Request(server.Port(), "GET", "/health").status, 200);
}

TEST(BadInput, UnknownPathsAndMethodsAnswerJsonNotDone) {
    TestServer server;
    const User user = server.Anonymous();
    const std::pair<std::string, std::string> cases[] = {
        {"GET", "/game/nothing/here"},
        {"GET", "/game/matchmake/createMatch/?playerId=" + user.uid},  // trailing slash
        {"GET", "/game/isNameUnique/?displayName=x"},
        {"POST", "/game/matchmake/getMatches/?"},
        {"GET", "/elsewhere"},
        {"GET", "/auth/v1/signIn"},
        {"POST", "/auth/v1/unknown"},
        {"POST", "/db/v1/nothing?path=messages%2F" + user.uid},
    };
    for (const auto& [method, target] : cases) {
        SCOPED_TRACE(method + " " + target);
        const auto answer = Request(server.Port(), method, target, user.idToken);
        EXPECT_GE(answer.status, 400);
        EXPECT_FALSE(answer.json.is_discarded());
        // Only targets under /game/ must carry isDone; for the others an error status and a body
        // that parses as JSON are enough.
        if (target.rfind("/game/", 0) == 0) {
            EXPECT_EQ(answer.json["isDone"], false);
        }
    }
    const auto broken = Request(server.Port(), "POST", "/auth/v1/signIn", {}, "{not json");
    EXPECT_EQ(broken.json["error"]["code"], "INVALID_REQUEST");
}

TEST(ConnectionCaps, BeyondACapHealthStillAnswersAndAnythingElseIsRefused) {
    struct Case {
        const char* name;
        std::size_t total;
        std::size_t perAddress;
    };
    // Each case sets one cap to 2 and the other to 100, so the two idle sockets can reach only the
    // cap under test.
    for (const Case& c : {Case{"in all", 2, 100}, Case{"per address", 100, 2}}) {
        SCOPED_TRACE(c.name);
        ServerConfig config = TestServer::DefaultConfig();
        config.maxConnections = c.total;
        config.maxConnectionsPerAddress = c.perAddress;
        TestServer server(config);
        const User user = server.Anonymous();
        namespace net = boost::asio;
        net::io_context ioc;
        std::vector<net::ip::tcp::socket> idle;
        for (int i = 0; i < 2; ++i) {
            // These sockets send nothing; they only occupy the two places.
            idle.emplace_back(ioc).connect({net::ip::make_address("127.0.0.1"), server.Port()});
        }
        const auto& open = server.Get().Core().connections;
        // A client's connect can return before the server has counted the connection, so the test
        // polls the count. The same 5 s deadline also bounds the retry loop below.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (open.Open() < 2 && std::chrono::steady_clock::now() < deadline) {
        }
        EXPECT_EQ(Request(server.Port(), "GET", "/health").status, 200);
        const auto refused = server.Game("isNameUnique?displayName=Zed", user.idToken);
        EXPECT_EQ(refused.status, 503);
        EXPECT_FALSE(refused.json["error"].get<std::string>().empty());
        // Destroying the sockets closes them, but the server notices a little later, so a 503 is
        // retried until the deadline.
        idle.clear();
        HttpAnswer answer;
        do {
            answer = server.Game("isNameUnique?displayName=Zed", user.idToken);
        } while (answer.status == 503 && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(answer.status, 200);
    }
}

}  // namespace
}  // namespace zumbra::server::testing
