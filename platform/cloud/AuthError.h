#pragma once

#include <string_view>

namespace platform::cloud {

// Why an authentication call failed; the app logs the name as "AuthError.<name>: ".
enum class AuthErrorCode {
    Failure,
    InvalidEmail,
    WrongPassword,
    UserNotFound,
    InvalidCredential,
    EmailAlreadyInUse,
    WeakPassword,
    MissingEmail,
    MissingPassword,
    TooManyRequests,
    UserDisabled,
    NoSignedInUser,
    InvalidUserToken,
    UserTokenExpired,
    OperationNotAllowed,
    NetworkRequestFailed,
    ApiNotAvailable,
};

[[nodiscard]] std::string_view AuthErrorCodeName(AuthErrorCode code);

}  // namespace platform::cloud
