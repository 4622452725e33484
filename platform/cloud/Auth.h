#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/ListenerId.h"
#include "platform/cloud/Task.h"

namespace platform::cloud {

// A snapshot of a signed-in user, taken when it is read.
struct UserInfo {
    std::string userId;
    std::string displayName;
    std::string email;
    bool isAnonymous = false;

    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

struct UserProfile {
    // Each value left unset stays as it is.
    std::optional<std::string> displayName;
    std::optional<std::string> photoUrl;
};

// The outcome of a credential sign-in that also reports details of the sign-in.
struct SignInResult {
    UserInfo user;
    std::string providerId;
    bool isNewUser = false;
};

// One authentication instance (the default one, or that of a named secondary app).
//
// Every call returns at once; the tasks end later and fault with a TaskError group whose inner
// error carries an AuthErrorCode. The session persists across runs: the user kept from an earlier
// run is restored when the instance starts and reported through a state notification. An
// anonymous sign-in while an anonymous user is signed in gives that same user. The display name
// of UpdateUserProfileAsync applies to CurrentUser() at once. The id token is refreshed before it
// expires, with an id-token notification.
//
// Notifications may arrive on any thread, with this instance as sender; handlers hand them to
// the main thread. After a Remove... call returns no new call of that handler starts.
class Auth {
public:
    using Notification = std::function<void(const Auth& sender)>;

    Auth() = default;
    Auth(const Auth&) = delete;
    Auth& operator=(const Auth&) = delete;
    virtual ~Auth() = default;

    // The name of the app this instance belongs to ("[DEFAULT]" for the default app).
    [[nodiscard]] virtual std::string AppName() const = 0;

    // The signed-in user, or none.
    [[nodiscard]] virtual std::optional<UserInfo> CurrentUser() const = 0;

    virtual Task<UserInfo> SignInWithEmailAndPasswordAsync(std::string_view email,
                                                           std::string_view password) = 0;
    virtual Task<SignInResult> SignInAndRetrieveDataWithEmailCredentialAsync(
        std::string_view email, std::string_view password) = 0;
    virtual Task<UserInfo> SignInAnonymouslyAsync() = 0;
    // Creates the account and signs the new user in.
    virtual Task<UserInfo> CreateUserWithEmailAndPasswordAsync(std::string_view email,
                                                               std::string_view password) = 0;
    virtual Task<void> SendPasswordResetEmailAsync(std::string_view email) = 0;
    // Of the current user; faults with NoSignedInUser without one.
    virtual Task<void> UpdateUserProfileAsync(UserProfile profile) = 0;
    // The current user's id token; faults with NoSignedInUser without one. Never logged.
    virtual Task<std::string> TokenAsync(bool forceRefresh) = 0;
    // Signs the current user out at once (state notification follows).
    virtual void SignOut() = 0;

    // A remembered sign-in without a password: the current session's refresh token (empty
    // without a session), a sign-in with such a token, and its revocation (fire and forget; a
    // token of the current session is left to SignOut). The token is a secret: never logged.
    [[nodiscard]] virtual std::string SessionRefreshToken() const = 0;
    virtual Task<UserInfo> SignInWithRefreshTokenAsync(std::string_view refreshToken) = 0;
    virtual void RevokeRefreshToken(std::string_view refreshToken) = 0;

    virtual ListenerId AddStateChangedListener(Notification handler) = 0;
    virtual void RemoveStateChangedListener(ListenerId id) = 0;
    virtual ListenerId AddIdTokenChangedListener(Notification handler) = 0;
    virtual void RemoveIdTokenChangedListener(ListenerId id) = 0;
};

}  // namespace platform::cloud
