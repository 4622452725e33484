/*
 * Serves reads, deletes and event streams of a user's stored inbox. A request is parsed first,
 * then the token is resolved and the storage used under the core's mutex, and deletes are passed
 * on to the stream hub as events. A listen request only names the user here; OpenStream does the
 * registering and CloseStream ends it by the id that OpenStream returned. Storage exceptions
 * become an error answer or a cancel frame and do not leave Handle or OpenStream.
 */
#include "server/DbService.h"

#include <spdlog/spdlog.h>

#include "server/FormQuery.h"
#include "server/WireValidation.h"

namespace zumbra::server {

namespace {

using Json = nlohmann::ordered_json;

// Both ids have passed IsValidId once ParseInboxPath returns one of these.
struct InboxPath {
    std::string uid;
    std::string messageId;  // empty: the whole node
};

// "messages/<uid>" or "messages/<uid>/<id>", slashes at either end ignored.
std::optional<InboxPath> ParseInboxPath(std::string_view path) {
    // For example "/messages/u1/m1/" gives uid "u1" and messageId "m1". A bare "messages/" loses
    // its slash here, no longer matches the root and is refused.
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    constexpr std::string_view root = "messages/";
    if (path.substr(0, root.size()) != root) {
        return std::nullopt;
    }
    path.remove_prefix(root.size());
    const std::size_t slash = path.find('/');
    InboxPath result{std::string(path.substr(0, slash)), {}};
    if (slash != std::string_view::npos) {
        // Everything after the slash is taken as one id, so a deeper path reaches IsValidId with
        // its further slashes still inside.
        result.messageId = std::string(path.substr(slash + 1));
        if (!IsValidId(result.messageId)) {
            return std::nullopt;
        }
    }
    if (!IsValidId(result.uid)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

DbService::DbService(ServerCore& core) : core_(core) {}

// Checks run in a fixed order: broken query 400, no valid sign-in 401, foreign or malformed path
// 403, and only then the operation and method.
HandlerResult DbService::Handle(std::string_view operation, const HttpRequest& request) {
    try {
        const std::string_view target = StdView(request.target());
        const std::size_t q = target.find('?');
        const auto query = FormQuery::Parse(q == std::string_view::npos ? std::string_view{}
                                                                        : target.substr(q + 1));
        if (!query) {
            return ServiceError(http::status::bad_request, "INVALID_REQUEST",
                                "Broken encoding in the query");
        }
        // The result is not judged yet: a bad path must not be answered before the sign-in is
        // checked.
        const auto path = ParseInboxPath(query->ValueOr("path"));
        std::optional<std::string> bearer;
        if (auto it = request.find(http::field::authorization); it != request.end()) {
            bearer = BearerToken(StdView(it->value()));
        }
        // Held to the end of the request, so the token lookup, the storage calls and the hub
        // events form one step for others that take this mutex.
        std::lock_guard lock(core_.mutex);
        const auto uid = bearer ? core_.UserOfIdToken(*bearer) : std::nullopt;
        if (!uid) {
            return ServiceError(http::status::unauthorized, "UNAUTHENTICATED", "Sign-in required");
        }
        // A malformed path and another user's inbox get the same answer.
        if (!path || path->uid != *uid) {
            return ServiceError(http::status::forbidden, "PERMISSION_DENIED", "Permission denied");
        }
        const bool get = request.method() == http::verb::get;
        // A listen with another method falls through to the unknown-operation answer.
        if (operation == "listen" && get) {
            if (!path->messageId.empty()) {
                return ServiceError(http::status::bad_request, "INVALID_REQUEST",
                                    "Only a whole inbox can be listened to");
            }
            // The uid in the result marks the request as a stream to open; the empty object is
            // only a placeholder body.
            HandlerResult result{JsonResponse(http::status::ok, Json::object()), {}, *uid, {}};
            return result;
        }
        if (operation != "value") {
            return ServiceError(http::status::not_found, "NOT_FOUND", "Unknown operation");
        }
        if (get) {
            if (!path->messageId.empty()) {
                auto message = core_.storage->FindMessage(*uid, path->messageId);
                // The body starts as JSON null, which stays the answer when the message does not
                // exist.
                HttpResponse response = JsonResponse(http::status::ok, nullptr);
                if (message) {
                    response.body() = message->bodyJson;
                }
                return HandlerResult{std::move(response), {}, {}, {}};
            }
            // The stored bodies are JSON already and are spliced in unparsed; only the id needs
            // dump() for its quotes. Messages "a" and "b" give {"a":...,"b":...}.
            std::string body = "{";
            bool first = true;
            for (const InboxMessage& m : core_.storage->ListMessages(*uid)) {
                body += (first ? "" : ",") + Json(m.id).dump() + ":" + m.bodyJson;
                first = false;
            }
            body += "}";
            HttpResponse response = JsonResponse(http::status::ok, nullptr);
            // An empty inbox reads as null, not as {}.
            if (!first) {
                response.body() = std::move(body);
            }
            return HandlerResult{std::move(response), {}, {}, {}};
        }
        if (request.method() == http::verb::delete_) {
            // Messages are read before they are deleted because the removal events carry their
            // bodies. The events follow the delete, so a delete that throws announces nothing.
            // Deleting what is not there still answers ok, without an event.
            std::vector<InboxMessage> removed;
            if (path->messageId.empty()) {
                removed = core_.storage->ListMessages(*uid);
                core_.storage->DeleteInbox(*uid);
            } else if (auto message = core_.storage->FindMessage(*uid, path->messageId)) {
                core_.storage->DeleteMessage(*uid, path->messageId);
                removed.push_back(std::move(*message));
            }
            for (const InboxMessage& m : removed) {
                core_.hub.ChildRemoved(*uid, m.id, m.bodyJson, core_.Now());
            }
            return OkAnswer(Json{{"ok", true}});
        }
        return ServiceError(http::status::method_not_allowed, "METHOD_NOT_ALLOWED",
                            "Clients can only read and delete");
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.failures.Note(spdlog::level::err, "database request failed", e.what());
        return ServiceError(http::status::internal_server_error, "INTERNAL", "The database failed");
    }
}

std::optional<std::uint64_t> DbService::OpenStream(const std::string& uid,
                                                   const std::shared_ptr<StreamSubscriber>& sink) {
    // Declared outside the try so that the handler below can take back a registration made before
    // the failure.
    std::optional<std::uint64_t> id;
    try {
        // One lock spans registering and replaying; released in between, a writer could slip a new
        // message ahead of the older ones.
        std::lock_guard lock(core_.mutex);
        const std::int64_t now = core_.Now();
        id = core_.hub.Add(uid, sink, now);
        if (!id) {
            sink->Finish(
                StreamHub::EventFrame("cancel", Json{{"message", "Too many open streams"}}.dump()));
            return std::nullopt;
        }
        for (const InboxMessage& m : core_.storage->ListMessages(uid)) {
            core_.hub.ReplayAdded(*id, m.id, m.bodyJson, now);
        }
        return id;
    } catch (const std::exception& e) {
        core_.failures.Note(spdlog::level::err, "opening a stream failed", e.what());
        // The hub must drop the subscriber before its final frame, or a half-replayed stream would
        // stay registered. The lock is already released here; CloseStream too calls Remove without
        // it.
        if (id) {
            core_.hub.Remove(*id, core_.Now());
        }
        sink->Finish(
            StreamHub::EventFrame("cancel", Json{{"message", "The database failed"}}.dump()));
        return std::nullopt;
    }
}

void DbService::CloseStream(std::uint64_t id) {
    core_.hub.Remove(id, core_.Now());
}

}  // namespace zumbra::server
