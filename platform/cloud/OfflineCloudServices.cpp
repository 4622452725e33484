/*
 * Stands in for the cloud services when none can be reached. The services' task-returning calls go
 * through two helpers that hand back a task already faulted with the error from UnavailableError,
 * so its status shows the failure at once while continuations wait for a drain of the queue.
 * Listener calls still give out ids, and the dependency check completes normally with the stored
 * status.
 */
#include "platform/cloud/OfflineCloudServices.h"

#include <string>
#include <utility>

namespace platform::cloud {

namespace {

// Wraps the error in a group, so callers find it among the inner errors, not as the task's own
// error.
template <class T>
Task<T> Unavailable(MainThreadQueue& queue) {
    return TaskCompletionSource<T>::FromError(
        queue, TaskError::Group(OfflineCloudServices::UnavailableError()));
}

template <class T>
Task<T> AuthUnavailable(MainThreadQueue& queue) {
    // The code is set before wrapping, so it sits on the inner error; the group's own authError
    // stays empty.
    TaskError error = OfflineCloudServices::UnavailableError();
    error.authError = AuthErrorCode::ApiNotAvailable;
    return TaskCompletionSource<T>::FromError(queue, TaskError::Group(std::move(error)));
}

class OfflineAuth final : public Auth {
public:
    explicit OfflineAuth(MainThreadQueue& queue) : queue_(queue) {}

    std::string AppName() const override { return "[DEFAULT]"; }
    std::optional<UserInfo> CurrentUser() const override { return std::nullopt; }
    Task<UserInfo> SignInWithEmailAndPasswordAsync(std::string_view, std::string_view) override {
        return AuthUnavailable<UserInfo>(queue_);
    }
    Task<SignInResult> SignInAndRetrieveDataWithEmailCredentialAsync(std::string_view,
                                                                     std::string_view) override {
        return AuthUnavailable<SignInResult>(queue_);
    }
    Task<UserInfo> SignInAnonymouslyAsync() override { return AuthUnavailable<UserInfo>(queue_); }
    Task<UserInfo> CreateUserWithEmailAndPasswordAsync(std::string_view,
                                                       std::string_view) override {
        return AuthUnavailable<UserInfo>(queue_);
    }
    Task<void> SendPasswordResetEmailAsync(std::string_view) override {
        return AuthUnavailable<void>(queue_);
    }
    Task<void> UpdateUserProfileAsync(UserProfile) override {
        return AuthUnavailable<void>(queue_);
    }
    Task<std::string> TokenAsync(bool) override { return AuthUnavailable<std::string>(queue_); }
    void SignOut() override {}
    std::string SessionRefreshToken() const override { return {}; }
    Task<UserInfo> SignInWithRefreshTokenAsync(std::string_view) override {
        return AuthUnavailable<UserInfo>(queue_);
    }
    void RevokeRefreshToken(std::string_view) override {}
    // The handler is dropped because no sign-in can succeed here. Incrementing before returning
    // makes the first id 1, never 0, and both listener kinds share the counter, so their ids
    // differ.
    ListenerId AddStateChangedListener(Notification) override { return ++lastId_; }
    void RemoveStateChangedListener(ListenerId) override {}
    ListenerId AddIdTokenChangedListener(Notification) override { return ++lastId_; }
    void RemoveIdTokenChangedListener(ListenerId) override {}

private:
    MainThreadQueue& queue_;
    ListenerId lastId_ = 0;
};

class OfflineDatabase final : public RealtimeDatabase {
public:
    explicit OfflineDatabase(MainThreadQueue& queue) : queue_(queue) {}

    Task<DataSnapshot> GetValueAsync(std::string_view) override {
        return Unavailable<DataSnapshot>(queue_);
    }
    Task<void> RemoveValueAsync(std::string_view) override { return Unavailable<void>(queue_); }
    ListenerId AddChildListener(std::string_view, ChildEventKind kind,
                                ChildHandler handler) override {
        // Posting instead of calling lets the caller receive its id before the error arrives. The
        // lambda does not capture this, so it does not need the database object to exist at the
        // drain.
        queue_.Post([kind, handler = std::move(handler)] {
            handler(ChildEvent{kind, std::nullopt,
                               DatabaseError{OfflineCloudServices::UnavailableError().message}});
        });
        return ++lastId_;
    }
    void RemoveChildListener(ListenerId) override {}

private:
    MainThreadQueue& queue_;
    ListenerId lastId_ = 0;
};

class OfflineMessaging final : public Messaging {
public:
    explicit OfflineMessaging(MainThreadQueue& queue) : queue_(queue) {}

    // No token or message is ever reported, so the handlers are not kept.
    ListenerId AddTokenReceivedListener(TokenHandler) override { return ++lastId_; }
    void RemoveTokenReceivedListener(ListenerId) override {}
    ListenerId AddMessageReceivedListener(MessageHandler) override { return ++lastId_; }
    void RemoveMessageReceivedListener(ListenerId) override {}
    Task<void> SubscribeAsync(std::string_view) override { return Unavailable<void>(queue_); }
    Task<void> RequestPermissionAsync() override { return Unavailable<void>(queue_); }

private:
    MainThreadQueue& queue_;
    ListenerId lastId_ = 0;
};

class DroppingAnalytics final : public Analytics {
protected:
    void Record(AnalyticsEvent) override {}
};

}  // namespace

// Available would contradict services that only fault, so it is stored as UnavailableOther; other
// statuses are kept as given. The services hold the queue by reference, so it must outlive them,
// including handles that callers still share.
OfflineCloudServices::OfflineCloudServices(MainThreadQueue& queue, DependencyStatus status)
    : queue_(queue),
      status_(status == DependencyStatus::Available ? DependencyStatus::UnavailableOther : status),
      auth_(std::make_shared<OfflineAuth>(queue)),
      database_(std::make_shared<OfflineDatabase>(queue)),
      messaging_(std::make_shared<OfflineMessaging>(queue)),
      analytics_(std::make_shared<DroppingAnalytics>()) {}

// Being unavailable is a result here, not a fault: callers read it from Result, and Error stays
// empty.
Task<DependencyStatus> OfflineCloudServices::CheckAndFixDependenciesAsync() {
    return TaskCompletionSource<DependencyStatus>::FromResult(queue_, status_);
}

// Unlike DefaultAuth this yields null, so callers must check before use.
std::shared_ptr<Auth> OfflineCloudServices::CreateAuth(const AppOptions&, std::string_view) {
    return nullptr;
}

// The message has no colon, so text cut after the last colon of ToString keeps all of it.
TaskError OfflineCloudServices::UnavailableError() {
    return TaskError{
        "CloudServiceException", "The cloud services are unavailable.", std::nullopt, {}};
}

}  // namespace platform::cloud
