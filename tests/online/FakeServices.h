#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/CloudServices.h"

namespace onlinetest {

// An HTTP client whose answers the test gives: requests wait until Answer(), and the answer is
// delivered at the next Poll, as a real client does. Given a clock, it also ends every open
// request whose timeout has passed on that clock with a network error, as a real client does.
class FakeHttp final : public platform::HttpClient {
public:
    using Now = std::function<std::chrono::milliseconds()>;

    // A request has two ends: answered is set when its answer is queued, while the operation is
    // done only once Poll has delivered it.
    struct Sent {
        platform::HttpRequest request;
        std::shared_ptr<platform::HttpOperation> operation;
        bool answered = false;
        std::chrono::milliseconds sentAt{0};
    };

    // Belongs before the first request. One sent without a clock has a sentAt of 0, so a clock
    // already at 60000 ms would end a request with a 10-second timeout at the next Poll.
    void UseClock(Now now) { now_ = std::move(now); }

    platform::HttpHandle Send(platform::HttpRequest request,
                              platform::HttpOperation::Callback onComplete) override {
        auto operation = std::make_shared<platform::HttpOperation>(std::move(onComplete));
        // Entries are never removed, so a request's place in this list stays its index for Answer,
        // Fail, Path and Header.
        sent.push_back(
            {std::move(request), operation, false, now_ ? now_() : std::chrono::milliseconds(0)});
        return operation;
    }
    void Poll() override {
        if (now_) {
            const auto now = now_();
            // Timeouts are queued before the delivery below and so arrive in this same Poll. Fail
            // does not change the size of sent, which keeps the reference s valid.
            for (std::size_t i = 0; i < sent.size(); ++i) {
                const Sent& s = sent[i];
                // The limit itself counts: sent at 2000 ms with a timeout of 10000 ms, a request
                // fails from 12000 ms on.
                if (!s.answered && s.request.timeout && now - s.sentAt >= *s.request.timeout) {
                    Fail(i, "Operation timed out after " +
                                std::to_string(s.request.timeout->count()) + " milliseconds");
                }
            }
        }
        // The list is taken out first because Complete can run callbacks that send or answer more
        // requests. Changing ready_ while it is walked would break the loop; answers given
        // meanwhile wait for the next Poll.
        auto ready = std::move(ready_);
        ready_.clear();
        for (auto& [operation, response] : ready) {
            operation->Complete(std::move(response));
        }
    }
    // A request that is answered but not yet polled still counts as open.
    std::size_t InFlight() const override {
        std::size_t open = 0;
        for (const auto& s : sent) {
            open += s.operation->Done() ? 0U : 1U;
        }
        return open;
    }

    // An answer to a request that has already ended is never delivered.
    void Answer(std::size_t index, std::string body, int status = 200) {
        // The first result wins, be it an answer or a timeout. An index that was never sent throws
        // from at().
        if (sent.at(index).answered) {
            return;
        }
        sent.at(index).answered = true;
        ready_.emplace_back(sent.at(index).operation,
                            platform::HttpResponse{{}, status, std::move(body)});
    }
    // Gives a response with an error text, status 0 and no body, where Answer leaves the error
    // empty. It does not look at answered itself; Poll does so before calling it.
    void Fail(std::size_t index, std::string error) {
        sent.at(index).answered = true;
        ready_.emplace_back(sent.at(index).operation,
                            platform::HttpResponse{std::move(error), 0, {}});
    }
    // The address of request i without the base.
    [[nodiscard]] std::string Path(std::size_t index, const std::string& base) const {
        // Cuts by length alone without comparing, so base must be the very prefix the request was
        // built with.
        return sent.at(index).request.url.substr(base.size());
    }
    [[nodiscard]] std::optional<std::string> Header(std::size_t index,
                                                    const std::string& name) const {
        // Names are compared exactly, upper and lower case included. A header that is missing
        // gives nullopt, one that is present but blank gives an empty string.
        for (const auto& [key, value] : sent.at(index).request.headers) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    std::vector<Sent> sent;

private:
    std::vector<std::pair<std::shared_ptr<platform::HttpOperation>, platform::HttpResponse>> ready_;
    Now now_;
};

// An account service with one settable user; the id token is a fixed secret.
class FakeAuth final : public platform::cloud::Auth {
public:
    explicit FakeAuth(platform::MainThreadQueue& queue) : queue_(queue) {}
    static constexpr const char* kIdToken = "id-token-SECRET-0123456789";

    // Set by the test itself, since every sign-in operation below is refused.
    std::optional<platform::cloud::UserInfo> user;

    std::string AppName() const override { return "[DEFAULT]"; }
    std::optional<platform::cloud::UserInfo> CurrentUser() const override { return user; }
    template <class T>
    platform::cloud::Task<T> Refused() {
        // The failure comes as a finished task with an error, not as an exception thrown from the
        // call.
        return platform::cloud::TaskCompletionSource<T>::FromError(
            queue_, platform::cloud::TaskError::Group({"FakeAuthException", "Refused", {}, {}}));
    }
    platform::cloud::Task<platform::cloud::UserInfo> SignInWithEmailAndPasswordAsync(
        std::string_view, std::string_view) override {
        return Refused<platform::cloud::UserInfo>();
    }
    platform::cloud::Task<platform::cloud::SignInResult>
    SignInAndRetrieveDataWithEmailCredentialAsync(std::string_view, std::string_view) override {
        return Refused<platform::cloud::SignInResult>();
    }
    platform::cloud::Task<platform::cloud::UserInfo> SignInAnonymouslyAsync() override {
        return Refused<platform::cloud::UserInfo>();
    }
    platform::cloud::Task<platform::cloud::UserInfo> CreateUserWithEmailAndPasswordAsync(
        std::string_view, std::string_view) override {
        return Refused<platform::cloud::UserInfo>();
    }
    platform::cloud::Task<void> SendPasswordResetEmailAsync(std::string_view) override {
        return Refused<void>();
    }
    platform::cloud::Task<void> UpdateUserProfileAsync(platform::cloud::UserProfile) override {
        return Refused<void>();
    }
    platform::cloud::Task<std::string> TokenAsync(bool) override {
        // The token is given even when no user is set, and the flag makes no difference.
        return platform::cloud::TaskCompletionSource<std::string>::FromResult(queue_, kIdToken);
    }
    // Only clears the user; no listener hears of it, because the handlers given below are not
    // kept.
    void SignOut() override { user.reset(); }
    std::string SessionRefreshToken() const override { return {}; }
    platform::cloud::Task<platform::cloud::UserInfo> SignInWithRefreshTokenAsync(
        std::string_view) override {
        return Refused<platform::cloud::UserInfo>();
    }
    void RevokeRefreshToken(std::string_view) override {}
    platform::cloud::ListenerId AddStateChangedListener(Notification) override { return 1; }
    void RemoveStateChangedListener(platform::cloud::ListenerId) override {}
    platform::cloud::ListenerId AddIdTokenChangedListener(Notification) override { return 2; }
    void RemoveIdTokenChangedListener(platform::cloud::ListenerId) override {}

private:
    platform::MainThreadQueue& queue_;
};

// A realtime database whose child notifications the test raises; reads and deletes succeed on
// the next drain and are recorded.
class FakeDatabase final : public platform::cloud::RealtimeDatabase {
public:
    explicit FakeDatabase(platform::MainThreadQueue& queue) : queue_(queue) {}

    platform::Json tree = platform::Json::object();
    std::vector<std::string> removed;
    bool failRemoves = false;

    // Walks the path one part at a time. With {"a":{"b":5}}, the path "a/b" gives key "a", then
    // key "b" with the value 5. A missing part turns the value into null but the walk goes on, so
    // the snapshot still carries the last key. An empty path gives the whole tree under an empty
    // key.
    platform::cloud::Task<platform::cloud::DataSnapshot> GetValueAsync(
        std::string_view path) override {
        platform::Json value = tree;
        std::string key;
        std::string rest(path);
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            key = rest.substr(0, slash);
            // The conditional yields a copy of the child, so value can be replaced by a part of
            // itself.
            value = value.is_object() && value.contains(key) ? value[key] : platform::Json();
            // The last part has no slash; npos + 1 would wrap to 0 and start again on the same
            // text without end.
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        }
        return platform::cloud::TaskCompletionSource<platform::cloud::DataSnapshot>::FromResult(
            queue_, platform::cloud::DataSnapshot(key, value));
    }
    platform::cloud::Task<void> RemoveValueAsync(std::string_view path) override {
        // Noted before the outcome is decided, so refused deletes are listed too. The tree stays
        // as it is: a later read still finds the value.
        removed.emplace_back(path);
        if (failRemoves) {
            return platform::cloud::TaskCompletionSource<void>::FromError(
                queue_, platform::cloud::TaskError::Group(
                            {"DatabaseException", "Permission denied", {}, {}}));
        }
        return platform::cloud::TaskCompletionSource<void>::FromResult(queue_);
    }
    platform::cloud::ListenerId AddChildListener(std::string_view path,
                                                 platform::cloud::ChildEventKind kind,
                                                 ChildHandler handler) override {
        // The first id is 1 and ids are not reused, so removing an old one cannot hit a newer
        // listener.
        listeners[++lastId_] = {std::string(path), kind, std::move(handler)};
        return lastId_;
    }
    void RemoveChildListener(platform::cloud::ListenerId id) override { listeners.erase(id); }

    // Reports a child of `path` to every handler of that kind there.
    void Report(const std::string& path, platform::cloud::ChildEventKind kind,
                const std::string& key) {
        // Walks a copy, because a handler may add or remove listeners. One that is removed during
        // the report is therefore still called this time.
        for (const auto& [id, listener] : std::map(listeners)) {
            if (listener.path == path && listener.kind == kind) {
                platform::cloud::ChildEvent event;
                event.kind = kind;
                // Only the key carries information; the child's value is an empty object.
                event.snapshot = platform::cloud::DataSnapshot(key, platform::Json::object());
                listener.handler(event);
            }
        }
    }
    // Counts listeners of different kinds together, as long as the path is exactly the same.
    [[nodiscard]] std::size_t ListenersOn(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& [id, listener] : listeners) {
            count += listener.path == path ? 1U : 0U;
        }
        return count;
    }

    struct Listener {
        std::string path;
        platform::cloud::ChildEventKind kind;
        ChildHandler handler;
    };
    std::map<platform::cloud::ListenerId, Listener> listeners;

private:
    platform::MainThreadQueue& queue_;
    platform::cloud::ListenerId lastId_ = 0;
};

class FakeCloudServices final : public platform::cloud::CloudServices {
public:
    explicit FakeCloudServices(platform::MainThreadQueue& queue)
        : queue_(queue),
          auth(std::make_shared<FakeAuth>(queue)),
          database(std::make_shared<FakeDatabase>(queue)) {}

    // The start-up fails unless the test sets Available before the dependencies are checked; the
    // value is read at that call.
    platform::cloud::DependencyStatus status = platform::cloud::DependencyStatus::UnavailableOther;

    platform::cloud::Task<platform::cloud::DependencyStatus> CheckAndFixDependenciesAsync()
        override {
        return platform::cloud::TaskCompletionSource<platform::cloud::DependencyStatus>::FromResult(
            queue_, status);
    }
    platform::cloud::AppOptions DefaultAppOptions() const override { return {}; }
    std::shared_ptr<platform::cloud::Auth> DefaultAuth() override { return auth; }
    std::shared_ptr<platform::cloud::Auth> CreateAuth(const platform::cloud::AppOptions&,
                                                      std::string_view) override {
        // No second account service, and below no messaging or analytics: code run on these
        // services has to cope with null there.
        return nullptr;
    }
    std::shared_ptr<platform::cloud::RealtimeDatabase> Database() override { return database; }
    std::shared_ptr<platform::cloud::Messaging> PushMessaging() override { return nullptr; }
    std::shared_ptr<platform::cloud::Analytics> UsageAnalytics() override { return nullptr; }

    platform::MainThreadQueue& queue_;
    // Held by their concrete types, so a test can reach the user, the tree and the listeners
    // behind the interfaces.
    std::shared_ptr<FakeAuth> auth;
    std::shared_ptr<FakeDatabase> database;
};

}  // namespace onlinetest
