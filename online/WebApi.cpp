/*
 * Builds requests without sending them. The GET and POST methods turn their body into text and
 * meet in CreateApiRequest, which sets the common headers and the limit. Authorize is a separate
 * step on the request it returned.
 */
#include "online/WebApi.h"

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kTimeout{60'000};

// A JSON string is taken as its raw content, because serializing it would add quotes and escape
// the ones inside.
std::string BodyText(const platform::Json& body) {
    return body.is_string() ? body.get<std::string>() : platform::ToJsonText(body);
}

}  // namespace

platform::HttpRequest WebApi::CreateApiGetRequest(std::string_view bodyString) const {
    return CreateApiRequest(firebaseURL, "GET", bodyString);
}

platform::HttpRequest WebApi::CreateApiPostRequest(std::string_view bodyString) const {
    return CreateApiRequest(firebaseURL, "POST", bodyString);
}

platform::HttpRequest WebApi::CreateApiGetRequest(const platform::Json& body) const {
    const std::string text = BodyText(body);
    // The explicit view selects the text overload, since a std::string converts to Json as well.
    return CreateApiGetRequest(std::string_view(text));
}

platform::HttpRequest WebApi::CreateApiPostRequest(const platform::Json& body) const {
    const std::string text = BodyText(body);
    return CreateApiPostRequest(std::string_view(text));
}

platform::HttpRequest WebApi::CreateApiRequest(std::string url, std::string_view method,
                                               std::string_view body) {
    platform::HttpRequest request;
    request.method = std::string(method);
    request.url = std::move(url);
    request.body = std::string(body);
    // Room for the bearer and a request id as well, so neither moves the headers again.
    request.headers.reserve(4);
    request.headers.emplace_back("Accept", "application/json");
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeout = kTimeout;
    return request;
}

// Appends without looking for an earlier Authorization header, so call it once per request.
void WebApi::Authorize(platform::HttpRequest& request, std::string_view idToken) {
    if (!idToken.empty()) {
        request.headers.emplace_back("Authorization", "Bearer " + std::string(idToken));
    }
}
