#pragma once

#include "server/AuthService.h"
#include "server/DbService.h"
#include "server/GameService.h"
#include "server/HttpTypes.h"
#include "server/MessagingService.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The whole HTTP surface as a plain function of (request, caller) → answer, apart from the
// socket loop: /health, /game/, /auth/v1/, /db/v1/, /msg/v1/, /analytics/v1/. Never throws; every
// answer is JSON.
class RequestHandler {
public:
    explicit RequestHandler(ServerCore& core);
    RequestHandler(const RequestHandler&) = delete;
    RequestHandler& operator=(const RequestHandler&) = delete;

    HandlerResult Handle(const HttpRequest& request, const Caller& caller);

    GameService& Game() { return game_; }
    DbService& Db() { return db_; }

private:
    HandlerResult Route(const HttpRequest& request, const Caller& caller);

    ServerCore& core_;
    GameService game_;
    AuthService auth_;
    DbService db_;
    MessagingService messaging_;
    AnalyticsService analytics_;
};

}  // namespace zumbra::server
