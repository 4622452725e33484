/*
 * Answers two small POST services: push token registration with topic subscription, and analytics
 * events. Both draw on a rate limit for the caller's address, check the input they use, and then
 * take the state lock to write to storage. Refusals return a 4xx answer directly, while an
 * exception on the way is noted and becomes a 500 with a fixed text.
 */
#include "server/MessagingService.h"

#include <spdlog/spdlog.h>

#include "server/Crypto.h"
#include "server/WireValidation.h"

namespace zumbra::server {

namespace {

using Json = nlohmann::ordered_json;

// Accepts 1 to 40 ASCII letters, digits or underscores, so round_2 passes and round-2 does not.
bool IsEventName(const std::string& name) {
    if (name.empty() || name.size() > 40) {
        return false;
    }
    for (char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

MessagingService::MessagingService(ServerCore& core) : core_(core) {}

HandlerResult MessagingService::Handle(std::string_view operation, const HttpRequest& request,
                                       const Caller& caller) {
    try {
        if (request.method() != http::verb::post) {
            return ServiceError(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use POST");
        }
        // The prefix keeps these requests apart from analytics requests of the same address. A
        // wrong method is refused earlier and uses up nothing; an unknown operation does count.
        if (!core_.userRequests.TryAcquire("msg:" + caller.address)) {
            return ServiceError(http::status::too_many_requests, "TOO_MANY_REQUESTS",
                                "Too many requests");
        }
        if (operation == "register") {
            // Storage gets only the hash, so this answer is the client's one chance to keep the
            // token.
            const std::string token = RandomToken();
            std::lock_guard lock(core_.mutex);
            core_.storage->InsertPushToken(core_.HashToken(token), core_.Now());
            return OkAnswer(Json{{"token", token}});
        }
        if (operation == "subscribe") {
            std::string token;
            if (auto it = request.find("X-Push-Token"); it != request.end()) {
                token = std::string(StdView(it->value()));
            }
            // Parsing does not throw here: broken JSON, a body that is no object and a topic that
            // is no string all reach IsValidId as an empty topic.
            const auto body = nlohmann::json::parse(request.body(), nullptr, false);
            const auto topic =
                body.is_object() && body.contains("topic") && body["topic"].is_string()
                    ? body["topic"].get<std::string>()
                    : std::string();
            if (!IsValidId(topic)) {
                return ServiceError(http::status::bad_request, "INVALID_TOPIC",
                                    "The topic is not allowed");
            }
            // Locked before the transaction begins, so the transaction object is destroyed before
            // the lock is released.
            std::lock_guard lock(core_.mutex);
            const std::string hash = core_.HashToken(token);
            // A missing header has left the token empty, and it gets the same answer as an
            // overlong or unknown one.
            if (token.empty() || token.size() > 128 || !core_.storage->HasPushToken(hash)) {
                return ServiceError(http::status::unauthorized, "INVALID_TOKEN",
                                    "Unknown push token");
            }
            auto tx = core_.storage->Begin();
            // The topic is added first and the count checked afterwards, so exactly
            // kMaxTopicsPerToken topics pass. One more returns before the Commit.
            if (core_.storage->AddTopic(hash, topic) > kMaxTopicsPerToken) {
                return ServiceError(http::status::bad_request, "TOO_MANY_TOPICS",
                                    "Too many topics");
            }
            tx->Commit();
            return OkAnswer(Json{{"ok", true}});
        }
        return ServiceError(http::status::not_found, "NOT_FOUND", "Unknown operation");
    } catch (const std::exception& e) {
        core_.failures.Note(spdlog::level::err, "messaging request failed", e.what());
        return ServiceError(http::status::internal_server_error, "INTERNAL", "The service failed");
    }
}

AnalyticsService::AnalyticsService(ServerCore& core) : core_(core) {}

HandlerResult AnalyticsService::Handle(std::string_view operation, const HttpRequest& request,
                                       const Caller& caller) {
    try {
        // Here the operation is checked first, so an unknown one gets 404 whatever the method.
        if (operation != "events") {
            return ServiceError(http::status::not_found, "NOT_FOUND", "Unknown operation");
        }
        if (request.method() != http::verb::post) {
            return ServiceError(http::status::method_not_allowed, "METHOD_NOT_ALLOWED", "Use POST");
        }
        if (!core_.userRequests.TryAcquire("analytics:" + caller.address)) {
            return ServiceError(http::status::too_many_requests, "TOO_MANY_REQUESTS",
                                "Too many requests");
        }
        const auto events = nlohmann::json::parse(request.body(), nullptr, false);
        // Broken JSON gives a discarded value, which is no array, and is refused too. An empty
        // list passes and is answered with stored 0.
        if (!events.is_array() || events.size() > kMaxEventsPerRequest) {
            return ServiceError(http::status::bad_request, "INVALID_REQUEST",
                                "Expected a list of at most 100 events");
        }
        // The whole list is checked before the first insert, so one bad event refuses all. params
        // and ts may be left out, but a null params or a ts of 1.5 is malformed.
        for (const auto& e : events) {
            const bool valid = e.is_object() && e.contains("name") && e["name"].is_string() &&
                               IsEventName(e["name"].get<std::string>()) &&
                               (!e.contains("params") || e["params"].is_object()) &&
                               (!e.contains("ts") || e["ts"].is_number_integer());
            if (!valid) {
                return ServiceError(http::status::bad_request, "INVALID_EVENT",
                                    "An event is malformed");
            }
        }
        std::lock_guard lock(core_.mutex);
        auto tx = core_.storage->Begin();
        for (const auto& e : events) {
            // A missing params is stored as {} and a missing ts as 0, beside the server's own
            // time.
            core_.storage->InsertAnalyticsEvent(
                e["name"].get<std::string>(),
                e.value("params", nlohmann::json::object())
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                e.value("ts", std::int64_t{0}), core_.Now());
        }
        tx->Commit();
        return OkAnswer(Json{{"ok", true}, {"stored", events.size()}});
    } catch (const std::exception& e) {
        core_.failures.Note(spdlog::level::err, "analytics request failed", e.what());
        return ServiceError(http::status::internal_server_error, "INTERNAL", "The service failed");
    }
}

}  // namespace zumbra::server
