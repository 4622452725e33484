/*
 * Implements the HTTP client side of the server tests and the helpers that create users. Request
 * and RawRequest open one connection per call, while StreamReader holds a connection open and cuts
 * the incoming bytes into event-stream frames. All of them run their socket work through Await,
 * which turns an asynchronous step into a blocking one that respects the stream's deadline. A
 * deadline therefore has to be set with expires_after before the first step, and it covers the
 * steps that follow until it is set again.
 */
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sstream>
#include <stdexcept>

namespace zumbra::server::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

tcp::endpoint Loopback(std::uint16_t port) {
    return {net::ip::make_address("127.0.0.1"), port};
}

// The stream's deadline holds for asynchronous operations only: each step is started as one and
// waited for, so a server that never answers ends the call at the deadline instead of hanging.
template <class Start>
beast::error_code Await(net::io_context& ioc, Start start) {
    beast::error_code result;
    // The handler may write to a local by reference because run() below returns only after it was
    // called. The extra parameters swallow results such as byte counts, so one handler fits
    // connects, reads and writes.
    start([&result](beast::error_code ec, auto&&...) { result = ec; });
    // A context that ran out of work stays stopped, and the next run() would return at once
    // without doing the step.
    ioc.restart();
    ioc.run();
    return result;
}

void Check(beast::error_code ec) {
    if (ec) {
        throw beast::system_error(ec);
    }
}

void Connect(net::io_context& ioc, beast::tcp_stream& stream, std::uint16_t port) {
    Check(Await(ioc, [&](auto done) { stream.async_connect(Loopback(port), done); }));
}

// Returns the byte count and reports the error through ec instead of throwing, because the end of
// the connection is a normal outcome for its callers. They append the bytes first and look at ec
// afterwards.
std::size_t ReadSome(net::io_context& ioc, beast::tcp_stream& stream, std::array<char, 4096>& chunk,
                     beast::error_code& ec) {
    std::size_t got = 0;
    ec = Await(ioc, [&](auto done) {
        stream.async_read_some(net::buffer(chunk),
                               [&got, done](beast::error_code error, std::size_t n) mutable {
                                   got = n;
                                   done(error);
                               });
    });
    return got;
}

}  // namespace

// Throws beast::system_error when connecting, writing or reading fails, with beast::error::timeout
// once the deadline passes. The one deadline covers all three steps together. An error status from
// the server is not a failure here and comes back in the answer.
HttpAnswer Request(std::uint16_t port, const std::string& method, const std::string& target,
                   const std::string& bearer, const std::string& body,
                   std::chrono::milliseconds deadline) {
    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.expires_after(deadline);
    Connect(ioc, stream, port);
    // Beast writes the HTTP version as a number, so 11 means HTTP/1.1.
    bhttp::request<bhttp::string_body> request{bhttp::string_to_verb(method), target, 11};
    request.set(bhttp::field::host, "127.0.0.1");
    request.set(bhttp::field::accept, "application/json");
    request.set(bhttp::field::content_type, "application/json");
    if (!bearer.empty()) {
        request.set(bhttp::field::authorization, "Bearer " + bearer);
    }
    request.body() = body;
    // Sets Content-Length from the body, so it must come after the body is assigned.
    request.prepare_payload();
    Check(Await(ioc, [&](auto done) { bhttp::async_write(stream, request, done); }));
    beast::flat_buffer buffer;
    bhttp::response<bhttp::string_body> response;
    Check(Await(ioc, [&](auto done) { bhttp::async_read(stream, buffer, response, done); }));
    // The answer is already read, so a peer that has closed first makes no difference.
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    HttpAnswer answer;
    answer.status = static_cast<int>(response.result_int());
    answer.body = response.body();
    // With exceptions turned off, a body that isn't JSON gives a discarded value and the caller
    // can still check status and body.
    answer.json = nlohmann::json::parse(answer.body, nullptr, false);
    return answer;
}

// Sends the bytes unchanged, so tests can use headers or malformed requests that Request can't
// produce. It reads until the peer closes or five seconds have passed, and returns what arrived in
// either case; only a failed connect or write throws.
std::string RawRequest(std::uint16_t port, const std::string& bytes) {
    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.expires_after(std::chrono::seconds(5));
    Connect(ioc, stream, port);
    Check(Await(ioc, [&](auto done) { net::async_write(stream, net::buffer(bytes), done); }));
    std::string reply;
    beast::error_code ec;
    std::array<char, 4096> chunk{};
    for (;;) {
        const std::size_t n = ReadSome(ioc, stream, chunk, ec);
        reply.append(chunk.data(), n);
        if (ec) {
            break;
        }
    }
    return reply;
}

// Opens the stream and reads until the blank line that ends the response head. The uid goes into
// the path after %2F, an encoded slash. Five seconds cover the connect, the request and the head
// together.
StreamReader::StreamReader(std::uint16_t port, const std::string& idToken, const std::string& uid)
    : stream_(ioc_) {
    stream_.expires_after(std::chrono::seconds(5));
    Connect(ioc_, stream_, port);
    const std::string request = "GET /db/v1/listen?path=messages%2F" + uid +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
                                "Authorization: Bearer " +
                                idToken + "\r\n\r\n";
    Check(Await(ioc_, [&](auto done) { net::async_write(stream_, net::buffer(request), done); }));
    std::array<char, 4096> chunk{};
    while (buffer_.find("\r\n\r\n") == std::string::npos) {
        beast::error_code ec;
        const std::size_t n = ReadSome(ioc_, stream_, chunk, ec);
        buffer_.append(chunk.data(), n);
        if (ec) {
            break;
        }
    }
    const std::size_t end = buffer_.find("\r\n\r\n");
    if (end != std::string::npos) {
        head_ = buffer_.substr(0, end);
        // A read can bring the first frames along with the head. They stay in buffer_ for
        // NextFrame; the 4 drops the blank line between them.
        buffer_.erase(0, end + 4);
    } else {
        // The connection ended or timed out before the head was complete, so what came is kept as
        // the head and no frames are left over.
        head_ = buffer_;
        buffer_.clear();
    }
}

// A frame ends at an empty line. One that is already buffered is returned without reading, and a
// partial one stays in buffer_ while more bytes arrive. A timeout closes the stream in Beast, so
// after nullopt the reader gets no further frames.
std::optional<std::string> StreamReader::NextFrame(std::chrono::milliseconds deadline) {
    std::array<char, 4096> chunk{};
    stream_.expires_after(deadline);
    while (buffer_.find("\n\n") == std::string::npos) {
        beast::error_code ec;
        const std::size_t n = ReadSome(ioc_, stream_, chunk, ec);
        buffer_.append(chunk.data(), n);
        if (ec) {
            return std::nullopt;
        }
    }
    const std::size_t end = buffer_.find("\n\n");
    std::string frame = buffer_.substr(0, end);
    // With "a\n\nb" buffered, the call returns "a" and keeps "b" as the start of the next frame.
    buffer_.erase(0, end + 2);
    return frame;
}

// Skips frames that start with a colon, which are comments in an event stream. Each skipped frame
// starts the deadline anew, so the total wait can be longer than the value passed. A frame that
// ParseFrame rejects gives nullopt, just like no frame.
std::optional<StreamEvent> StreamReader::NextEvent(std::chrono::milliseconds deadline) {
    for (;;) {
        const auto frame = NextFrame(deadline);
        if (!frame) {
            return std::nullopt;
        }
        if (frame->rfind(":", 0) != 0) {
            return ParseFrame(*frame);
        }
    }
}

// Shutting down a socket that is no longer connected reports an error, which doesn't matter here.
void StreamReader::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

// Needs both an event name and a data line: "event: put\ndata: {}" gives event "put" with an empty
// object, while either line alone gives nullopt. Data that isn't JSON still counts as seen and
// comes back as a discarded value.
std::optional<StreamEvent> ParseFrame(const std::string& frame) {
    StreamEvent event;
    std::istringstream lines(frame);
    std::string line;
    bool sawData = false;
    while (std::getline(lines, line)) {
        if (line.rfind("event: ", 0) == 0) {
            event.event = line.substr(7);
        } else if (line.rfind("data: ", 0) == 0) {
            event.data = nlohmann::json::parse(line.substr(6), nullptr, false);
            sawData = true;
        }
    }
    if (event.event.empty() || !sawData) {
        return std::nullopt;
    }
    return event;
}

ServerConfig TestServer::DefaultConfig() {
    // The tests of the limits set their own.
    return testsupport::InProcessServer::FastConfig();
}

// Throws on failure because gtest's fatal assertions only work in functions that return void.
User TestServer::Anonymous() {
    const HttpAnswer answer = Auth("signInAnonymously", nlohmann::json::object());
    if (answer.status != 200) {
        throw std::runtime_error("anonymous sign-in failed: " + answer.body);
    }
    return User{answer.json["uid"], answer.json["idToken"], answer.json["refreshToken"]};
}

// Signs in anonymously and then sets the name with the new user's token. Name and country go into
// the URL unescaped, so they must hold only characters that are valid there.
User TestServer::Named(const std::string& name, const std::string& country) {
    User user = Anonymous();
    const HttpAnswer answer =
        Game("user/displayName/" + user.uid + "/?displayName=" + name + "&country=" + country,
             user.idToken);
    // A reply object without isDone counts as a failure too.
    if (answer.json.value("isDone", false) != true) {
        throw std::runtime_error("naming failed: " + answer.body);
    }
    return user;
}

}  // namespace zumbra::server::testing
