#pragma once

#include <string>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/Json.h"

// The request builder of the game-server client: one full request address, and the web request
// for it. Every request asks for JSON, says it sends JSON and gives up after 60 s; a body goes
// along only when it is not empty. The bearer token, when given, goes in the Authorization
// header (it is never logged).
class WebApi {
public:
    explicit WebApi(std::string url) : firebaseURL(std::move(url)) {}

    std::string firebaseURL;

    [[nodiscard]] platform::HttpRequest CreateApiGetRequest(std::string_view bodyString) const;
    [[nodiscard]] platform::HttpRequest CreateApiPostRequest(std::string_view bodyString) const;
    // An object body is written as JSON first, unless it is a text already.
    [[nodiscard]] platform::HttpRequest CreateApiGetRequest(const platform::Json& body) const;
    [[nodiscard]] platform::HttpRequest CreateApiPostRequest(const platform::Json& body) const;

    [[nodiscard]] static platform::HttpRequest CreateApiRequest(std::string url,
                                                                std::string_view method,
                                                                std::string_view body);
    // Adds "Authorization: Bearer <token>"; an empty token adds nothing.
    static void Authorize(platform::HttpRequest& request, std::string_view idToken);
};
