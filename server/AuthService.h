#pragma once

#include <string_view>

#include "server/GameService.h"
#include "server/HttpTypes.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The accounts stand-in under /auth/v1/: JSON bodies over POST. Failures answer
// {"error":{"code":...,"message":...}} with a 4xx status; messages hold no ":" because the app
// shows the text after the last one. Wrong password and unknown e-mail share one message.
//
// Anonymous accounts are retired when their session on the device is replaced: a sign-up sent
// with the anonymous session's bearer token moves its name, flag and wins to the new account; an
// e-mail sign-in with it, and a sign-out of it, delete the anonymous account.
class AuthService {
public:
    AuthService(ServerCore& core, GameService& game);
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    HandlerResult Handle(std::string_view operation, const HttpRequest& request,
                         const Caller& caller);

private:
    ServerCore& core_;
    GameService& game_;
};

}  // namespace zumbra::server
