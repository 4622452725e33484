#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "server/Clock.h"
#include "server/HttpServer.h"
#include "tests/support/server/InProcessServer.h"

namespace zumbra::server::testing {

struct HttpAnswer {
    int status = 0;
    std::string body;
    nlohmann::json json;  // discarded when the body is not JSON
};

// Blocking HTTP/1.1 client for loopback tests: one connection per request, and a deadline for
// the whole exchange (a timeout error is thrown past it).
HttpAnswer Request(std::uint16_t port, const std::string& method, const std::string& target,
                   const std::string& bearer = {}, const std::string& body = {},
                   std::chrono::milliseconds deadline = std::chrono::seconds(5));
// A request given as raw bytes; answers the raw reply.
std::string RawRequest(std::uint16_t port, const std::string& bytes);

// A signed-in test user.
struct User {
    std::string uid;
    std::string idToken;
    std::string refreshToken;
};

// A frame's event name and data, parsed.
struct StreamEvent {
    std::string event;
    nlohmann::json data;
};
std::optional<StreamEvent> ParseFrame(const std::string& frame);

// Reads one inbox event stream; each call waits (up to the deadline) for the next frame.
class StreamReader {
public:
    StreamReader(std::uint16_t port, const std::string& idToken, const std::string& uid);
    // The next frame without its trailing blank line, or nullopt at the deadline or end.
    std::optional<std::string> NextFrame(
        std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // The next event, skipping keep-alive comments.
    std::optional<StreamEvent> NextEvent(
        std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // The head of the answer (status line and headers).
    const std::string& Head() const { return head_; }
    void Close();

private:
    boost::asio::io_context ioc_;
    boost::beast::tcp_stream stream_;
    std::string buffer_;
    std::string head_;
};

// The in-process server with the server tests' configuration and their requests.
class TestServer : public testsupport::InProcessServer {
public:
    explicit TestServer(ServerConfig config = DefaultConfig())
        : InProcessServer(std::move(config)) {}

    static ServerConfig DefaultConfig();

    HttpAnswer Game(const std::string& pathAndQuery, const std::string& bearer) {
        return Request(Port(), "GET", "/game/" + pathAndQuery, bearer);
    }
    HttpAnswer Auth(const std::string& operation, const nlohmann::json& body,
                    const std::string& bearer = {}) {
        return Request(Port(), "POST", "/auth/v1/" + operation, bearer, body.dump());
    }
    User Anonymous();
    // An anonymous user with a display name.
    User Named(const std::string& name, const std::string& country = "es");
};

}  // namespace zumbra::server::testing
