#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/helpers/SingletonBehaviour.h"
#include "platform/cloud/AppOptions.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/DependencyStatus.h"
#include "platform/cloud/ListenerId.h"
#include "platform/cloud/Messaging.h"
#include "platform/cloud/Task.h"

namespace Marrowgate::Controllers::FirebaseControllers {

// The authentication controller: signs the player in (e-mail, anonymous, or silently with the
// remembered account), creates accounts, sends password-reset mails, signs out, and reports
// every change of the signed-in user on the bus (StartListeningEvent at every new user, the first
// SignedInEvent after start-up or a sign-out). It also registers for push messages. Kept for the
// whole run (the first instance wins); idle until StartUpFirebase, set up once the services'
// check succeeded.
//
// Every operation but sign-out checks the set-up first: without it a sign-in, account creation
// or reset mail fails with CreateNotificationEvent("Authentication error occured."), and a
// sign-out only forgets the remembered account.
//
// The remembered account keeps no password: "Email" in the preferences store and the session's
// refresh token in the platform's credential store (kept fresh as the session renews it). A
// "Password" left in the preferences by an earlier installation is used once for a sign-in and
// deleted at start. Logs carry no token or password, and e-mail addresses only masked.
//
// Notifications of the services may come on any thread; they are handed to the main thread,
// where every field is read and every event raised.
class FirebaseAuthController
    : public Marrowgate::Helpers::SingletonBehaviour<FirebaseAuthController> {
public:
    enum class LogKind { Log, Warning, Error };

    // Scene data.
#ifdef NDEBUG
    bool isDebugOn = false;
#else
    bool isDebugOn = true;
#endif
    std::string topic = "TestTopic";
    bool signInAndFetchProfile = false;
    platform::cloud::AppOptions otherAuthOptions;

    // The credential-store key of the remembered account's session.
    static constexpr std::string_view kRememberedSessionKey = "account.remembered.session";

    // The signed-in user's identifier; empty when nobody is signed in.
    [[nodiscard]] std::string UserID() const;
    // The services' check succeeded and the hooks are in place.
    [[nodiscard]] bool IsSetUp() const {
        return setUp_;
    }
    [[nodiscard]] platform::cloud::DependencyStatus DependencyStatus() const {
        return dependencyStatus_;
    }
    // True once its check has failed in this run.
    [[nodiscard]] bool StartUpFailed() const {
        return startUpFailed_;
    }

    void StartUpFirebase();
    void SigninWithEmailAsync(std::string_view email, std::string_view password);
    void SigninAnonymouslyAsync();
    void CreateUserWithEmailAsync(std::string_view username, std::string_view email,
                                  std::string_view password);
    void ForgotPasswordAsync(std::string_view email);
    void SignOut();

    // After a successful sign-in with this account; the password is not kept.
    void RememberAccount(std::string_view email, std::string_view password);
    [[nodiscard]] bool HasRememberedAccount() const;
    void SignInWithRememberedAccount();
    // Deletes "Email" and the kept session, which is revoked at the service.
    void ForgetAccount();

protected:
    void KeptWake() override;
    void Destroyed() override;

private:
    void InitializeFirebase(platform::cloud::DependencyStatus status);
    void HookAuth(const std::shared_ptr<platform::cloud::Auth>& auth);
    void HookMessaging();
    void Unhook();

    void AuthStateChanged(const platform::cloud::Auth* sender);
    void IdTokenChanged(const platform::cloud::Auth* sender);
    void TokenReceived(const std::string& token);
    void MessageReceived(const platform::cloud::PushMessageEvent& event);

    // `remembered`: the sign-in used the remembered session; `rememberAfter`: a success is
    // remembered (the one-time sign-in with a legacy password).
    void HandleSignInWithUser(const platform::cloud::Task<platform::cloud::UserInfo>& task,
                              bool remembered, bool rememberAfter);
    void HandleUserCreation(const platform::cloud::Task<platform::cloud::UserInfo>& task);
    bool LogTaskCompletion(platform::cloud::TaskStatus status,
                           const std::optional<platform::cloud::TaskError>& error,
                           std::string_view operation);
    void DebugLog(const std::string& text, LogKind kind = LogKind::Log);
    // The set-up check of every operation: false (after reporting it) without a set-up.
    bool RequireSetUp();
    void FailSignIn(const std::string& text);
    void MigrateLegacyPassword();
    void RaiseDeviceIdIfKnown();
    void KeepRememberedSessionFresh();

    std::shared_ptr<platform::cloud::Auth> auth_;
    std::shared_ptr<platform::cloud::Auth> otherAuth_;
    std::shared_ptr<platform::cloud::Messaging> messaging_;
    std::map<std::string, std::optional<platform::cloud::UserInfo>> userByAuth_;
    std::map<const platform::cloud::Auth*,
             std::pair<platform::cloud::ListenerId, platform::cloud::ListenerId>>
        authHooks_;
    platform::cloud::ListenerId tokenHook_ = 0;
    platform::cloud::ListenerId messageHook_ = 0;
    // The credentials of the operation in progress; memory only, dropped when it ends.
    std::string email_;
    std::string password_;
    std::string displayName_;
    std::string createdUserId_;
    std::optional<std::string> legacyPassword_;
    bool isSignedIn_ = false;
    bool fetchingToken_ = false;
    bool setUp_ = false;
    bool startUpFailed_ = false;
    platform::cloud::DependencyStatus dependencyStatus_ =
        platform::cloud::DependencyStatus::UnavailableOther;
    std::string messagingRegistrationToken_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Marrowgate::Controllers::FirebaseControllers
