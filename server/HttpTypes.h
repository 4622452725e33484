#pragma once

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::server {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// Who sent a request, as far as the connection tells.
struct Caller {
    std::string address;
};

struct HandlerResult;
// Takes a request's answer once it is ready; callable once, from any thread.
using Reply = std::function<void(HandlerResult)>;

struct HandlerResult {
    HttpResponse response;
    // Runs once the answer has gone out (or its write failed), outside the handler.
    std::function<void()> afterSend;
    // Set: the connection becomes this user's inbox event stream instead of answering.
    std::optional<std::string> streamUser;
    // Set: the answer comes later, from work queued elsewhere (password hashing, grouped
    // commits); the connection hands this its reply and waits.
    std::function<void(Reply)> later;
};

// Beast of this Boost has its own string_view type.
inline std::string_view StdView(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

HttpResponse JsonResponse(http::status status, const nlohmann::ordered_json& body);

// An answer that is its JSON body alone.
HandlerResult JsonAnswer(http::status status, const nlohmann::ordered_json& body);
HandlerResult OkAnswer(const nlohmann::ordered_json& body);
// The {"error":{"code","message"}} answer of the account, database and messaging services.
HandlerResult ServiceError(http::status status, const std::string& code,
                           const std::string& message);

}  // namespace zumbra::server
