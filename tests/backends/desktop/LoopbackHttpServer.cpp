/*
 * Answers HTTP requests on a free loopback port with contents chosen by the path. One thread
 * accepts connections and starts a session thread for each, which reads and answers requests until
 * a path does not begin with /keep or an error ends it. The mutex guards the counters, the flags
 * and the list of sessions; the condition variable wakes requests held at /hold once Release or
 * the destructor has set its flag.
 */
#include "LoopbackHttpServer.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace backends::desktop::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// Port 0 lets the system choose a free port, which is then read back from the acceptor. The thread
// uses the other members at once, so acceptThread_ must be declared after them.
LoopbackHttpServer::LoopbackHttpServer()
    : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      port_(acceptor_.local_endpoint().port()),
      acceptThread_([this] { AcceptLoop(); }) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Wakes the blocked accept with one last connection.
    boost::system::error_code ec;
    tcp::socket wake(io_);
    // The overload with an error code does not throw, which matters in a destructor.
    wake.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), ec);
    // Joined before the sessions are collected, because until then the accept loop could still add
    // one.
    acceptThread_.join();
    std::vector<std::thread> sessions;
    {
        std::lock_guard lock(mutex_);
        // Taken out of the member so that the joins run without the mutex, which a held session
        // needs to wake up and leave.
        sessions.swap(sessions_);
    }
    for (auto& session : sessions) {
        session.join();
    }
}

std::string LoopbackHttpServer::Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

int LoopbackHttpServer::HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_;
}

int LoopbackHttpServer::Accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

unsigned short LoopbackHttpServer::ClosedPort() {
    asio::io_context io;
    tcp::acceptor probe(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    // Read before the close, after which nothing listens on this port.
    const unsigned short port = probe.local_endpoint().port();
    probe.close();
    return port;
}

void LoopbackHttpServer::AcceptLoop() {
    while (true) {
        tcp::socket socket(io_);
        boost::system::error_code ec;
        acceptor_.accept(socket, ec);
        // Locked only after accept returns, so a blocked accept holds up nobody. The flag is set
        // before the waking connection is made, so that connection is neither counted nor served.
        std::lock_guard lock(mutex_);
        if (ec || stopping_) {
            return;
        }
        ++accepted_;
        sessions_.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
    }
}

void LoopbackHttpServer::Serve(tcp::socket socket) {
    // Lives across requests, since a read may take in bytes that belong to the next one.
    boost::beast::flat_buffer buffer;
    bool keep = true;
    while (keep) {
        http::request<http::string_body> request;
        boost::system::error_code ec;
        http::read(socket, buffer, request, ec);
        if (ec) {
            return;
        }
        const std::string target(request.target());
        keep = target.starts_with("/keep");
        if (!Answer(request, keep, socket)) {
            return;
        }
    }
}

bool LoopbackHttpServer::Answer(const http::request<http::string_body>& request, bool keep,
                                tcp::socket& socket) {
    const std::string target(request.target());
    http::response<http::string_body> response{http::status::ok, request.version()};
    response.keep_alive(keep);
    if (target.starts_with("/answer") || target.starts_with("/keep")) {
        const auto q = target.find('?');
        // "/answer?a=1" gives the body "a=1", and a target without a query gives an empty one.
        response.body() = q == std::string::npos ? "" : target.substr(q + 1);
    } else if (target.starts_with("/status/")) {
        // "/status/" has 8 characters, so "/status/404" leaves "404".
        const unsigned code = static_cast<unsigned>(std::stoi(target.substr(8)));
        response.result(code);
        response.body() = "status " + std::to_string(code);
    } else if (target == "/echo") {
        response.body() = std::string(request.method_string()) + " " +
                          std::string(request["X-Test"]) + " " + request.body();
    } else if (target == "/bytes") {
        response.body() = std::string("\x89PNG\0\x01\x02\x03", 8);
    } else if (target == "/hold") {
        std::unique_lock lock(mutex_);
        ++held_;
        // The wait gives up the mutex while it sleeps. The released flag is not reset, so a
        // request that arrives after Release is answered at once.
        changed_.wait(lock, [this] { return released_ || stopping_; });
        --held_;
        if (stopping_) {
            // Makes Serve drop the connection without an answer.
            return false;
        }
        response.body() = "late";
    } else {
        response.result(http::status::not_found);
    }
    // Sets the content length from the body, which tells the client where the answer ends on a
    // kept connection.
    response.prepare_payload();
    boost::system::error_code ec;
    http::write(socket, response, ec);
    return !ec;
}

}  // namespace backends::desktop::testing
