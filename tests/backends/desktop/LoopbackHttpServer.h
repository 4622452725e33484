#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

namespace backends::desktop::testing {

// A small HTTP server on 127.0.0.1 for client tests, one thread per connection:
//   /answer?...      200, the query as body
//   /status/<code>   that status, body "status <code>"
//   /echo            200, "<method> <X-Test header> <body>"
//   /bytes           200, eight bytes with a zero among them
//   /hold            answers 200 "late" only after Release() (or never, if the server stops)
//   /keep?...        as /answer, and keeps the connection open for the next request
// Every other answer closes its connection.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer();

    [[nodiscard]] std::string Url(const std::string& target) const;
    [[nodiscard]] int HeldCount() const;
    // Connections accepted so far.
    [[nodiscard]] int Accepted() const;
    void Release();

    // A loopback port that nothing listens on.
    [[nodiscard]] static unsigned short ClosedPort();

private:
    void AcceptLoop();
    void Serve(boost::asio::ip::tcp::socket socket);
    // Writes the answer to one request; false when the connection is to end without one.
    bool Answer(const boost::beast::http::request<boost::beast::http::string_body>& request,
                bool keep, boost::asio::ip::tcp::socket& socket);

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> sessions_;
    int held_ = 0;
    int accepted_ = 0;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace backends::desktop::testing
