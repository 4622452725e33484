#include <gtest/gtest.h>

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
        if (target.rfind("/game/", 0) == 0) {
            EXPECT_EQ(answer.json["isDone"], false);
        }
    }
    const auto broken = Request(server.Port(), "POST", "/auth/v1/signIn", {}, "{not json");
    EXPECT_EQ(broken.json["error"]["code"], "INVALID_REQUEST");
}

}  // namespace
}  // namespace zumbra::server::testing
