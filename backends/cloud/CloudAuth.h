#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/cloud/ServiceCall.h"
#include "backends/cloud/TokenCache.h"
#include "backends/cloud/WakeTimer.h"
#include "platform/CredentialStore.h"
#include "platform/HttpClient.h"
#include "platform/Logger.h"
#include "platform/MainThreadQueue.h"
#include "platform/cloud/Auth.h"

namespace backends::cloud {

// The account service of zumbra-server (POST <authUrl><operation> with JSON bodies).
//
// Usable once Initialise() ran (the dependency check found the service); before that every call
// faults with ApiNotAvailable and SignOut does nothing. Initialise() restores the session kept by
// an earlier run from the credential store (only its refresh token is kept, never a password)
// and reports the restored user with a state notification; sign-ins asked for meanwhile wait for
// it. An anonymous sign-in while an anonymous user is signed in answers that user; otherwise it
// offers the kept refresh token, so the service gives the device's anonymous account back. Sign-
// ins and account creation send the current session's token, so the service retires a replaced
// anonymous account. The id token is renewed before it expires (with an id-token notification),
// and a session the service no longer knows signs the user out.
//
// Notifications are posted to the main-thread queue with this instance as sender. Main thread
// only, apart from Tokens().
class CloudAuth final : public platform::cloud::Auth,
                        public std::enable_shared_from_this<CloudAuth> {
public:
    struct Options {
        std::string appName = "[DEFAULT]";
        // Ends in "/".
        std::string authUrl;
        platform::Logger logger;
    };

    // credentials may be null: the session then lasts for the run only.
    static std::shared_ptr<CloudAuth> Create(platform::MainThreadQueue& queue,
                                             platform::HttpClient& http,
                                             platform::CredentialStore* credentials,
                                             Options options);
    ~CloudAuth() override;

    // Once; later calls do nothing.
    void Initialise();
    [[nodiscard]] bool Initialised() const { return initialised_; }

    // The id token for the event-stream threads.
    [[nodiscard]] std::shared_ptr<const TokenCache> Tokens() const { return tokens_; }

    // The credential-store key of the kept session of an app.
    [[nodiscard]] static std::string SessionKey(std::string_view appName);

    [[nodiscard]] std::string AppName() const override { return options_.appName; }
    [[nodiscard]] std::optional<platform::cloud::UserInfo> CurrentUser() const override;

    platform::cloud::Task<platform::cloud::UserInfo> SignInWithEmailAndPasswordAsync(
        std::string_view email, std::string_view password) override;
    platform::cloud::Task<platform::cloud::SignInResult>
    SignInAndRetrieveDataWithEmailCredentialAsync(std::string_view email,
                                                  std::string_view password) override;
    platform::cloud::Task<platform::cloud::UserInfo> SignInAnonymouslyAsync() override;
    platform::cloud::Task<platform::cloud::UserInfo> CreateUserWithEmailAndPasswordAsync(
        std::string_view email, std::string_view password) override;
    platform::cloud::Task<void> SendPasswordResetEmailAsync(std::string_view email) override;
    platform::cloud::Task<void> UpdateUserProfileAsync(
        platform::cloud::UserProfile profile) override;
    platform::cloud::Task<std::string> TokenAsync(bool forceRefresh) override;
    void SignOut() override;
    [[nodiscard]] std::string SessionRefreshToken() const override;
    platform::cloud::Task<platform::cloud::UserInfo> SignInWithRefreshTokenAsync(
        std::string_view refreshToken) override;
    void RevokeRefreshToken(std::string_view refreshToken) override;

    platform::cloud::ListenerId AddStateChangedListener(Notification handler) override;
    void RemoveStateChangedListener(platform::cloud::ListenerId id) override;
    platform::cloud::ListenerId AddIdTokenChangedListener(Notification handler) override;
    void RemoveIdTokenChangedListener(platform::cloud::ListenerId id) override;

private:
    using Clock = std::chrono::steady_clock;
    using AnswerHandler = std::function<void(CloudAuth& self, const platform::HttpResponse&)>;
    using SessionHandler = std::function<void(CloudAuth& self, std::optional<ServiceFailure>)>;

    struct Session {
        platform::cloud::UserInfo user;
        std::string idToken;
        std::string refreshToken;
        Clock::time_point renewAt;
    };

    CloudAuth(platform::MainThreadQueue& queue, platform::HttpClient& http,
              platform::CredentialStore* credentials, Options options);

    void Call(std::string_view operation, const platform::Json& body, std::string_view bearer,
              AnswerHandler onAnswer);
    // Signs in with an email and password through operation once the kept session is restored.
    platform::cloud::Task<platform::cloud::UserInfo> PasswordSignIn(std::string_view operation,
                                                                    std::string_view email,
                                                                    std::string_view password);
    // Sends a sign-in style call whose answer is a session; adopts it as the current one.
    void SignInCall(std::string_view operation, platform::Json body, SessionHandler onDone);
    // The request runs once the kept session has been restored.
    void WhenRestored(std::function<void(CloudAuth&)> action);
    void Restore(const std::string& refreshToken);
    void FinishRestore();

    // False for an answer that is not a session.
    bool Adopt(const platform::HttpResponse& response, bool keepProfile);
    void DropSession();
    void Renew();
    void EndRenewal(const std::optional<ServiceFailure>& failure);
    void Keep(const std::string& refreshToken);
    std::string KeptRefreshToken() const;

    void Notify(bool stateChanged);
    void Log(platform::LogSeverity severity, std::string_view text) const;

    platform::MainThreadQueue& queue_;
    platform::HttpClient& http_;
    platform::CredentialStore* credentials_;
    Options options_;
    bool initialised_ = false;
    bool restoring_ = false;
    bool signedOutWhileRestoring_ = false;
    std::vector<std::function<void(CloudAuth&)>> afterRestore_;
    std::optional<Session> session_;
    // Counts session changes, so a renewal answer for a session that has gone is dropped.
    std::uint64_t sessionGeneration_ = 0;
    bool renewing_ = false;
    std::vector<platform::cloud::TaskCompletionSource<std::string>> tokenWaiters_;
    std::shared_ptr<TokenCache> tokens_ = std::make_shared<TokenCache>();
    platform::cloud::ListenerId lastListenerId_ = 0;
    std::map<platform::cloud::ListenerId, Notification> stateListeners_;
    std::map<platform::cloud::ListenerId, Notification> tokenListeners_;
    std::unique_ptr<WakeTimer> renewTimer_;
};

}  // namespace backends::cloud
