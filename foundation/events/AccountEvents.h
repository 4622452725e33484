#pragma once

#include <string>
#include <utility>

#include "foundation/bus/GameEvent.h"

// Sign-in, sign-up, sign-out and the display name.
// Some carry a password: never log an event of this family.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// A sign-in failed.
class AuthenticationEndedEvent : public GameEvent {};

// An e-mail sign-in started.
class AuthenticationStartedEvent : public GameEvent {};

// Declared only.
class SignInAnonymouslyEvent : public GameEvent {};

// The push registration token is known. The token is never logged.
class SignInWithDeviceIdEvent : public GameEvent {
public:
    explicit SignInWithDeviceIdEvent(std::string messagingRegistrationToken)
        : MessagingRegistrationToken(std::move(messagingRegistrationToken)) {}

    std::string MessagingRegistrationToken;
};

// The player confirmed signing out.
class SignOutEvent : public GameEvent {};

// Declared only.
class SignOutWithDeviceIdEvent : public GameEvent {
public:
    explicit SignOutWithDeviceIdEvent(std::string messagingRegistrationToken)
        : MessagingRegistrationToken(std::move(messagingRegistrationToken)) {}

    std::string MessagingRegistrationToken;
};

// A user is signed in.
class SignedInEvent : public GameEvent {};

// A sign-in completed for a user with this display name.
class SignedInUserEvent : public GameEvent {
public:
    explicit SignedInUserEvent(std::string username) : Username(std::move(username)) {}

    std::string Username;
};

// An e-mail account was created.
class SignedUpEvent : public GameEvent {};

// Declared only.
class SigninWithEmailEvent : public GameEvent {
public:
    SigninWithEmailEvent(std::string loginEmail, std::string loginPassword)
        : LoginEmail(std::move(loginEmail)), LoginPassword(std::move(loginPassword)) {}

    std::string LoginEmail;
    std::string LoginPassword;
};

// Declared only.
class SigninWithFacebookEvent : public GameEvent {};

// Declared only.
class SigninWithGoogleEvent : public GameEvent {};

// A sign-in or account-creation failure text for the user.
class CreateNotificationEvent : public GameEvent {
public:
    explicit CreateNotificationEvent(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Send a password-reset mail to this address.
class ForgotDataEvent : public GameEvent {
public:
    explicit ForgotDataEvent(std::string userEmail) : UserEmail(std::move(userEmail)) {}

    std::string UserEmail;
};

// Sign in with this e-mail and password.
class LoginDataEvent : public GameEvent {
public:
    LoginDataEvent(std::string userEmail, std::string userPassword)
        : UserEmail(std::move(userEmail)), UserPassword(std::move(userPassword)) {}

    std::string UserEmail;
    std::string UserPassword;
};

// Ask whether a display name is free.
class CheckUniqueNameEvent : public GameEvent {
public:
    explicit CheckUniqueNameEvent(std::string username) : Username(std::move(username)) {}

    std::string Username;
};

// The player's display name and country flag name.
class SetPlayerNameEvent : public GameEvent {
public:
    SetPlayerNameEvent(std::string playerName, std::string flag)
        : PlayerName(std::move(playerName)), Flag(std::move(flag)) {}

    std::string PlayerName;
    std::string Flag;
};

// Sign in with the stored account or anonymously.
class SignInEvent : public GameEvent {};

// Create an e-mail account.
class RegisterDataEvent : public GameEvent {
public:
    RegisterDataEvent(std::string username, std::string userEmail, std::string userPassword)
        : Username(std::move(username)),
          UserEmail(std::move(userEmail)),
          UserPassword(std::move(userPassword)) {}

    std::string Username;
    std::string UserEmail;
    std::string UserPassword;
};

// Answer of the name check: true when the name is free. Username is the name that was checked
// (empty when the answer does not say), so an answer for an earlier text can be told apart.
class UniqueNameResultEvent : public GameEvent {
public:
    explicit UniqueNameResultEvent(bool isUnique, std::string username = {})
        : IsUnique(isUnique), Username(std::move(username)) {}

    bool IsUnique;
    std::string Username;
};

// The password-reset request finished: NetworkFailed when it never reached the server (any
// answer of the server, done or not, counts as reached, so the mail's existence is not told).
class ForgotResultEvent : public GameEvent {
public:
    explicit ForgotResultEvent(bool networkFailed) : NetworkFailed(networkFailed) {}

    bool NetworkFailed;
};

}  // namespace Marrowgate::EventManagement::GameEvents
