#pragma once

#include <string_view>

#include "server/HttpTypes.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The push-messaging stand-in under /msg/v1/ (POST, JSON): "register" hands out a device token
// (stored hashed), "subscribe" {topic} records a topic for the token given in the
// "X-Push-Token" header, never in the address. Nothing is ever pushed.
class MessagingService {
public:
    explicit MessagingService(ServerCore& core);
    MessagingService(const MessagingService&) = delete;
    MessagingService& operator=(const MessagingService&) = delete;

    HandlerResult Handle(std::string_view operation, const HttpRequest& request,
                         const Caller& caller);

    static constexpr std::size_t kMaxTopicsPerToken = 20;

private:
    ServerCore& core_;
};

// The analytics sink under /analytics/v1/events (POST): a JSON array of
// {name, params (object), ts (milliseconds)}, at most 100 per request; stored as received.
class AnalyticsService {
public:
    explicit AnalyticsService(ServerCore& core);
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    HandlerResult Handle(std::string_view operation, const HttpRequest& request,
                         const Caller& caller);

    static constexpr std::size_t kMaxEventsPerRequest = 100;

private:
    ServerCore& core_;
};

}  // namespace zumbra::server
