/*
 * Maps each authentication error code to its enumerator's spelling. The returned views point at
 * string literals, so they stay valid for the whole run and need no copy.
 */
#include "platform/cloud/AuthError.h"

namespace platform::cloud {

std::string_view AuthErrorCodeName(AuthErrorCode code) {
    // The switch has no default label, which lets compilers that check enum switches warn when a
    // new enumerator lacks a case here.
    switch (code) {
        case AuthErrorCode::Failure:
            return "Failure";
        case AuthErrorCode::InvalidEmail:
            return "InvalidEmail";
        case AuthErrorCode::WrongPassword:
            return "WrongPassword";
        case AuthErrorCode::UserNotFound:
            return "UserNotFound";
        case AuthErrorCode::InvalidCredential:
            return "InvalidCredential";
        case AuthErrorCode::EmailAlreadyInUse:
            return "EmailAlreadyInUse";
        case AuthErrorCode::WeakPassword:
            return "WeakPassword";
        case AuthErrorCode::MissingEmail:
            return "MissingEmail";
        case AuthErrorCode::MissingPassword:
            return "MissingPassword";
        case AuthErrorCode::TooManyRequests:
            return "TooManyRequests";
        case AuthErrorCode::UserDisabled:
            return "UserDisabled";
        case AuthErrorCode::NoSignedInUser:
            return "NoSignedInUser";
        case AuthErrorCode::InvalidUserToken:
            return "InvalidUserToken";
        case AuthErrorCode::UserTokenExpired:
            return "UserTokenExpired";
        case AuthErrorCode::OperationNotAllowed:
            return "OperationNotAllowed";
        case AuthErrorCode::NetworkRequestFailed:
            return "NetworkRequestFailed";
        case AuthErrorCode::ApiNotAvailable:
            return "ApiNotAvailable";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
    // as the general "Failure".
    return "Failure";
}

}  // namespace platform::cloud
