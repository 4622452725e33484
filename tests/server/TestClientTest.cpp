/*
 * Checks that the test client itself gives up at its deadline, for a plain request and for a
 * stream read. Without that, a server that stops answering would hang the whole test run.
 */
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>

#include <chrono>

#include "tests/server/TestServer.h"

namespace zumbra::server::testing {
namespace {

namespace net = boost::asio;

// A listener that takes connections (the kernel completes them) but never reads or answers.
class SilentPeer {
public:
    // Port 0 lets the system pick a free port, which Port() reads back from the bound acceptor.
    SilentPeer() : acceptor_(ioc_, {net::ip::make_address("127.0.0.1"), 0}) {}
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    // Declared before the acceptor, which is built on it and must be destroyed first.
    net::io_context ioc_;
    net::ip::tcp::acceptor acceptor_;
};

TEST(TestClient, ARequestThatGetsNoAnswerEndsAtItsDeadline) {
    SilentPeer peer;
    const auto started = std::chrono::steady_clock::now();
    try {
        Request(peer.Port(), "GET", "/health", {}, {}, std::chrono::milliseconds(200));
        ADD_FAILURE() << "answered by a peer that never answers";
    } catch (const boost::beast::system_error& e) {
        EXPECT_EQ(e.code(), boost::beast::error::timeout) << e.what();
    }
    // Far above the 200 ms deadline, so a slow machine passes but a hang that ends late does not.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(TestClient, AStreamReadThatGetsNoFrameEndsAtItsDeadline) {
    TestServer server;
    const User user = server.Anonymous();
    StreamReader reader(server.Port(), user.idToken, user.uid);
    EXPECT_FALSE(reader.NextFrame(std::chrono::milliseconds(100)));
}

}  // namespace
}  // namespace zumbra::server::testing
