/*
 * Answers each request as JSON by picking a service from the path's prefix and handing it the rest
 * of the path. Handle calls Route, turns an exception into a 500, and then copies the request's
 * HTTP version and keep-alive onto the answer. A service may instead leave a `later` function;
 * that finishing is then wrapped around it and runs when the answer arrives. All services work on
 * the one ServerCore, which also remembers storage failures for "/health".
 */
#include "server/RequestHandler.h"

#include <spdlog/spdlog.h>

namespace zumbra::server {

namespace {

using Json = nlohmann::ordered_json;

bool StartsWith(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix is compared whole and so differs; substr(0, n) does not throw
    // here.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

HttpResponse JsonResponse(http::status status, const nlohmann::ordered_json& body) {
    // 11 stands for HTTP/1.1 and is only a start value: Handle overwrites it with the request's
    // version.
    HttpResponse response{status, 11};
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    // By default dump throws on invalid UTF-8; `replace` writes U+FFFD for the bad bytes, so a
    // broken string cannot cost the whole answer.
    response.body() = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return response;
}

HandlerResult JsonAnswer(http::status status, const nlohmann::ordered_json& body) {
    return HandlerResult{JsonResponse(status, body), {}, {}, {}};
}

HandlerResult OkAnswer(const nlohmann::ordered_json& body) {
    return JsonAnswer(http::status::ok, body);
}

// The error is an object with a code and a message here, while the errors built in Handle and
// Route are plain strings.
HandlerResult ServiceError(http::status status, const std::string& code,
                           const std::string& message) {
    return JsonAnswer(status, Json{{"error", Json{{"code", code}, {"message", message}}}});
}

// auth_ keeps to the same game_ the router uses, so game_ must stay declared before it in the
// class: members are built in that order.
RequestHandler::RequestHandler(ServerCore& core)
    : core_(core), game_(core), auth_(core, game_), db_(core), messaging_(core), analytics_(core) {}

HandlerResult RequestHandler::Handle(const HttpRequest& request, const Caller& caller) {
    HandlerResult result;
    try {
        result = Route(request, caller);
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.failures.Note(spdlog::level::err, "request failed", e.what());
        // The exception's text goes to the log only; the client gets a fixed message.
        result = JsonAnswer(http::status::internal_server_error, Json{{"error", "Internal error"}});
    }
    // Copied out of the request because a `later` answer can be finished after Handle has
    // returned.
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    if (result.later) {
        // Finished the same way once the queued work hands the answer over.
        result.later = [work = std::move(result.later), version, keepAlive](Reply reply) {
            work([version, keepAlive, reply = std::move(reply)](HandlerResult answer) {
                answer.response.version(version);
                answer.response.keep_alive(keepAlive);
                answer.response.prepare_payload();
                reply(std::move(answer));
            });
        };
    } else {
        result.response.version(version);
        result.response.keep_alive(keepAlive);
        // Sets the length header from the body, so the body must be final by now.
        result.response.prepare_payload();
    }
    if (core_.log->should_log(spdlog::level::debug)) {
        // The query is left out on purpose: it carries names and deals, and the path says enough.
        const std::string_view target = StdView(request.target());
        // An answer still to come has no status yet and is logged as 0.
        core_.log->debug("{} {} {}", StdView(request.method_string()),
                         target.substr(0, target.find('?')),
                         result.later ? 0u : result.response.result_int());
    }
    return result;
}

HandlerResult RequestHandler::Route(const HttpRequest& request, const Caller& caller) {
    const std::string_view target = StdView(request.target());
    const std::size_t q = target.find('?');
    // "/db/v1/x?a=1" splits into "/db/v1/x" and "a=1"; without a '?' q is npos and the path is the
    // whole target.
    const std::string_view path = target.substr(0, q);
    const std::string_view query =
        q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);

    if (StartsWith(path, "/game/")) {
        if (request.method() != http::verb::get) {
            return JsonAnswer(http::status::method_not_allowed,
                              Json{{"isDone", false}, {"error", "Use GET"}});
        }
        std::optional<std::string> bearer;
        if (auto it = request.find(http::field::authorization); it != request.end()) {
            // A header of another form gives nullopt, so the game service sees it like a missing
            // one.
            bearer = BearerToken(StdView(it->value()));
        }
        std::optional<std::string> requestId;
        if (auto it = request.find("X-Request-Id"); it != request.end()) {
            requestId = std::string(StdView(it->value()));
        }
        // Each number cut off is the length of the prefix just matched: 6 turns "/game/move" into
        // "move". Change both together. Path and query are views into the request.
        return game_.Handle(path.substr(6), query, bearer, requestId);
    }
    if (StartsWith(path, "/auth/v1/")) {
        return auth_.Handle(path.substr(9), request, caller);
    }
    if (StartsWith(path, "/db/v1/")) {
        return db_.Handle(path.substr(7), request);
    }
    if (StartsWith(path, "/msg/v1/")) {
        return messaging_.Handle(path.substr(8), request, caller);
    }
    if (StartsWith(path, "/analytics/v1/")) {
        return analytics_.Handle(path.substr(14), request, caller);
    }
    if (path == "/health" && request.method() == http::verb::get) {
        if (core_.StorageFailedRecently()) {
            return JsonAnswer(http::status::service_unavailable,
                              Json{{"status", "failing"}, {"error", "The storage is failing"}});
        }
        return OkAnswer(Json{{"status", "ok"}});
    }
    // Also reached by "/game" without its closing slash and by "/health" with a method other than
    // GET.
    return JsonAnswer(http::status::not_found, Json{{"error", "Unknown path"}});
}

}  // namespace zumbra::server
