/*
 * Runs the HTTP client against a real server on the loopback interface, inside the test process.
 * Tests send requests and then drive the client with PollUntil, because transfers run on the
 * client's own thread while outcomes and callbacks come out of Poll on the test's thread. The path
 * of a request picks the server's answer, and /hold keeps a request open until the test releases
 * it or the server stops. The last two tests destroy the client in an inner scope and look at the
 * handles that outlive it.
 */
#include "backends/desktop/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"

namespace backends::desktop {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpServer;

// Real sockets need real time; this waits on the sockets themselves, bounded, never a sleep.
bool PollUntil(CurlHttpClient& client, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the first wait, so one that already holds returns true
    // without a Poll.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // The short limit matters for conditions about the server, such as HeldCount: they can
        // change while the client has nothing to report, and are looked at again after 20ms at the
        // latest.
        client.WaitForActivity(20ms);
        client.Poll();
    }
    return true;
}

platform::HttpRequest Get(std::string url) {
    platform::HttpRequest request;
    request.url = std::move(url);
    return request;
}

class CurlHttp : public ::testing::Test {
protected:
    // Declared before the client so that it is destroyed after it. The server's destructor joins
    // its session threads, and one that waits for the next request on a kept connection returns
    // only when the other end closes.
    LoopbackHttpServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttp, AnswerArrivesFromAPollNeverFromSend) {
    int calls = 0;
    platform::HttpResponse seen;
    std::thread::id calledOn;
    auto handle = client.Send(Get(server.Url("/answer?a=1")), [&](const platform::HttpResponse& r) {
        ++calls;
        seen = r;
        calledOn = std::this_thread::get_id();
    });
    // Holds however fast the loopback server answers, since nothing has polled yet.
    EXPECT_FALSE(handle->Done());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
    EXPECT_EQ(calls, 1);
    // The transfer ran on the client's own thread; its outcome is delivered on the polling one.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_FALSE(seen.NetworkFailed());
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "a=1");
    EXPECT_EQ(handle->Response().body, "a=1");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttp, ErrorStatusIsAnAnswerWithItsBody) {
    for (int code : {201, 404, 500}) {
        SCOPED_TRACE(code);
        auto handle = client.Send(Get(server.Url("/status/" + std::to_string(code))));
        ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
        // A 404 or 500 is a complete HTTP exchange, so it is no network error. When no answer
        // comes at all, the status is 0 instead, as the timeout and closed port tests show.
        EXPECT_TRUE(handle->Response().networkError.empty());
        EXPECT_EQ(handle->Response().status, code);
        EXPECT_EQ(handle->Response().body, "status " + std::to_string(code));
    }
}

TEST_F(CurlHttp, MethodHeadersAndBodyAreSent) {
    platform::HttpRequest request = Get(server.Url("/echo"));
    request.method = "POST";
    request.headers = {{"X-Test", "yes"}, {"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    auto handle = client.Send(std::move(request));
    ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
    // The server's /echo joins the method, the X-Test value and the body with spaces, so one
    // string checks all three.
    EXPECT_EQ(handle->Response().body, R"(POST yes {"a":1})");
}

TEST_F(CurlHttp, DownloadKeepsEveryByte) {
    auto handle = client.Download(server.Url("/bytes"));
    ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
    // The length 8 has to be given because the fifth byte is zero, where a plain C string would
    // end after "\x89PNG".
    EXPECT_EQ(handle->Response().body, std::string("\x89PNG\0\x01\x02\x03", 8));
}

TEST_F(CurlHttp, TimeoutEndsTheRequestWhileOneWithoutGoesOn) {
    platform::HttpRequest limited = Get(server.Url("/hold"));
    limited.timeout = 150ms;
    auto timed = client.Send(std::move(limited));
    auto open = client.Send(Get(server.Url("/hold")));
    // The 150ms may run out before the timed request reaches the server, and the count would then
    // never get to 2, so the end of that request stops the wait as well.
    ASSERT_TRUE(PollUntil(client, [&] { return server.HeldCount() == 2 || timed->Done(); }));

    ASSERT_TRUE(PollUntil(client, [&] { return timed->Done(); }));
    EXPECT_TRUE(timed->Response().NetworkFailed());
    EXPECT_EQ(timed->Response().status, 0);
    // The same path without a timeout is still open, so the limit belongs to the one request and
    // not to the client.
    EXPECT_FALSE(open->Done());

    server.Release();
    ASSERT_TRUE(PollUntil(client, [&] { return open->Done(); }));
    EXPECT_EQ(open->Response().status, 200);
    EXPECT_EQ(open->Response().body, "late");
}

TEST_F(CurlHttp, RequestsOneAfterTheOtherShareOneConnectionAndNothingOfTheLastCarriesOver) {
    for (int i = 0; i < 4; ++i) {
        auto handle = client.Send(Get(server.Url("/keep?n=" + std::to_string(i))));
        ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
        EXPECT_EQ(handle->Response().body, "n=" + std::to_string(i));
    }
    // Accepted counts connections, not requests. The server leaves a connection open only after a
    // /keep path, so four answers over one connection show that the client used it again. The
    // check stands before the /echo requests, which the server closes after one answer.
    EXPECT_EQ(server.Accepted(), 1);

    // The handle of a request with a method, a header and a body goes on to a plain GET.
    platform::HttpRequest post = Get(server.Url("/echo"));
    post.method = "PUT";
    post.headers = {{"X-Test", "first"}};
    post.body = "payload";
    auto first = client.Send(post);
    ASSERT_TRUE(PollUntil(client, [&] { return first->Done(); }));
    EXPECT_EQ(first->Response().body, "PUT first payload");
    auto second = client.Send(Get(server.Url("/echo")));
    ASSERT_TRUE(PollUntil(client, [&] { return second->Done(); }));
    // The two spaces are the separators of /echo with nothing between or after them. A leftover
    // header or body would give "GET first " or "GET  payload".
    EXPECT_EQ(second->Response().body, "GET  ");
}

TEST_F(CurlHttp, ClosedPortIsANetworkError) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/answer";
    auto handle = client.Send(Get(url));
    ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
    EXPECT_TRUE(handle->Response().NetworkFailed());
    EXPECT_EQ(handle->Response().status, 0);
    EXPECT_TRUE(handle->Response().body.empty());
}

TEST_F(CurlHttp, RefusedRequestsFailOnTheNextPoll) {
    platform::HttpRequest injected = Get(server.Url("/echo"));
    // On the wire the line break would turn this value into a second header, X-Evil, so the
    // request is refused although its URL is fine.
    injected.headers = {{"X-Test", "a\r\nX-Evil: 1"}};
    // "httpx" begins with "http", so comparing only the first four letters would let it through.
    const std::vector<platform::HttpRequest> requests = {
        Get("file:///etc/passwd"), Get("ftp://127.0.0.1/x"), Get("httpx://127.0.0.1/x"), injected};
    for (const auto& request : requests) {
        SCOPED_TRACE(request.url);
        bool called = false;
        auto handle = client.Send(request, [&](const platform::HttpResponse&) { called = true; });
        // A refusal is known at once but still reported from Poll, so a callback never runs inside
        // Send. One Poll is enough, as there is no transfer to wait for.
        EXPECT_FALSE(called);
        client.Poll();
        EXPECT_TRUE(called);
        EXPECT_TRUE(handle->Response().NetworkFailed());
    }
}

TEST_F(CurlHttp, TheSchemeIsReadWithoutRegardToCase) {
    const std::string url = server.Url("/answer?a=2");
    // For an http URL find gives 4, so only the scheme is swapped and the port and target stay as
    // they were.
    auto handle = client.Send(Get("HtTp" + url.substr(url.find("://"))));
    ASSERT_TRUE(PollUntil(client, [&] { return handle->Done(); }));
    EXPECT_EQ(handle->Response().status, 200);
    EXPECT_EQ(handle->Response().body, "a=2");
}

TEST_F(CurlHttp, ManyInFlightEachAnswerOnce) {
    constexpr int kCount = 40;
    std::map<std::string, int> answers;
    std::vector<platform::HttpHandle> handles;
    for (int i = 0; i < kCount; ++i) {
        // Each request has its own query, which the server returns as the body, so the map counts
        // the callbacks of each request separately.
        handles.push_back(client.Send(Get(server.Url("/answer?n=" + std::to_string(i))),
                                      [&](const platform::HttpResponse& r) { ++answers[r.body]; }));
    }
    // Exact even if some answers are already back: a request counts as in flight until a Poll has
    // delivered its outcome.
    EXPECT_EQ(client.InFlight(), static_cast<std::size_t>(kCount));
    ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
    // Forty different bodies show that no answer was lost or given to the wrong request; the
    // counts below rule out a second callback.
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kCount));
    for (const auto& [body, count] : answers) {
        EXPECT_EQ(count, 1) << body;
    }
}

TEST_F(CurlHttp, CallbackMaySendAgain) {
    int sent = 0;
    std::vector<std::string> bodies;
    // Declared first and assigned afterwards, so that the lambda can capture it by reference and
    // pass itself on.
    std::function<void(const platform::HttpResponse&)> resend;
    resend = [&](const platform::HttpResponse& r) {
        bodies.push_back(r.body);
        // The counter goes 1, 2, 3: the first two answers send try=1 and try=2, and the third
        // sends nothing.
        if (++sent < 3) {
            // This Send runs inside the Poll that delivers the previous answer, so the client must
            // take new requests while it is calling back.
            client.Send(Get(server.Url("/answer?try=" + std::to_string(sent))), resend);
        }
    };
    client.Send(Get(server.Url("/answer?try=0")), resend);
    ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"try=0", "try=1", "try=2"}));
}

// Requests handed over while the client's thread is awake with others are taken on its next look
// rather than waiting for a wake-up that was left out; a lost hand-over would leave its request
// until the thread's idle wait ends, and the deadline would pass long before the last answer.
TEST_F(CurlHttp, RequestsHandedOverWhileOthersRunAllGetThrough) {
    constexpr int kTotal = 120;
    int sent = 0;
    int answered = 0;
    std::function<void(const platform::HttpResponse&)> next;
    const auto send = [&] {
        ++sent;
        client.Send(Get(server.Url("/answer?n=" + std::to_string(sent))), next);
    };
    next = [&](const platform::HttpResponse& r) {
        EXPECT_EQ(r.status, 200);
        ++answered;
        // Two more for every answer while there is room: the thread is mostly busy meanwhile.
        for (int i = 0; i < 2 && sent < kTotal; ++i) {
            send();
        }
    };
    send();
    ASSERT_TRUE(PollUntil(client, [&] { return answered == kTotal; }));
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(CurlHttpClient, ShutdownAbandonsOpenRequestsWithoutCallingBack) {
    LoopbackHttpServer server;
    platform::HttpHandle handle;
    bool called = false;
    {
        CurlHttpClient client;
        handle = client.Send(Get(server.Url("/hold")),
                             [&](const platform::HttpResponse&) { called = true; });
        // Waits until the server holds the request, so that the shutdown meets a transfer under
        // way and not one that has yet to start.
        ASSERT_TRUE(PollUntil(client, [&] { return server.HeldCount() == 1; }));
    }
    // Destroying the client completes the handle with a network error, so code that watches Done
    // does not wait forever. Only the callback is dropped, since what it refers to may be gone by
    // then.
    EXPECT_TRUE(handle->Done());
    EXPECT_TRUE(handle->Response().NetworkFailed());
    EXPECT_FALSE(called);
}

TEST(CurlHttpClient, ShutdownWithAnswersNotYetPolledCallsNothingBack) {
    LoopbackHttpServer server;
    std::vector<platform::HttpHandle> handles;
    int calls = 0;
    {
        CurlHttpClient client;
        for (int i = 0; i < 20; ++i) {
            // Even numbers go to /hold and odd ones to /answer, ten of each, so the client ends
            // with open transfers and with ones the server has answered.
            handles.push_back(client.Send(Get(server.Url(i % 2 == 0 ? "/hold" : "/answer")),
                                          [&](const platform::HttpResponse&) { ++calls; }));
        }
        // Answers the I/O thread has finished stay undelivered: the client goes before a Poll.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // PollUntil would not do here, because its Poll would deliver the finished answers.
        while (server.HeldCount() < 10 && std::chrono::steady_clock::now() < deadline) {
            client.WaitForActivity(20ms);
        }
        ASSERT_EQ(server.HeldCount(), 10);
    }
    EXPECT_EQ(calls, 0);
    for (const auto& handle : handles) {
        EXPECT_TRUE(handle->Done());
        // Holds for the /answer requests too: an answer that no Poll has delivered is given up
        // like one that never came.
        EXPECT_TRUE(handle->Response().NetworkFailed());
    }
}

}  // namespace
}  // namespace backends::desktop
