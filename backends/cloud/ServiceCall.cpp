/*
 * Builds the requests sent to the service and sorts out its answers. JsonPost() adds a body to
 * what ServiceRequest() prepares; on the way back Succeeded() tells whether a call worked, and
 * ReadFailure() turns a failed one into a code and a message.
 */
#include "backends/cloud/ServiceCall.h"

#include <algorithm>
#include <utility>

namespace backends::cloud {

std::string PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // A plain char may be signed, and a byte from 0x80 up would then give a wrong table index.
        // A space, 0x20, becomes "%20" and a slash, 0x2F, "%2F".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4U];
            out += kHex[byte & 0x0FU];
        }
    }
    return out;
}

platform::HttpRequest ServiceRequest(std::string method, std::string url, std::string_view bearer) {
    platform::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers.reserve(3);
    request.headers.emplace_back("Accept", "application/json");
    request.headers.emplace_back("Content-Type", "application/json");
    if (!bearer.empty()) {
        request.headers.emplace_back("Authorization", "Bearer " + std::string(bearer));
    }
    // A default that the caller may replace before sending, as the health check does.
    request.timeout = kServiceTimeout;
    return request;
}

platform::HttpRequest JsonPost(std::string url, const platform::Json& body,
                               std::string_view bearer) {
    platform::HttpRequest request = ServiceRequest("POST", std::move(url), bearer);
    request.body = platform::ToJsonText(body);
    return request;
}

bool Succeeded(const platform::HttpResponse& response) {
    // Both ends are checked: 200 and 299 pass, 199 and 300 do not.
    return !response.NetworkFailed() && response.status >= 200 && response.status < 300;
}

std::string WithoutColons(std::string text) {
    // remove() only shifts the kept characters forward; erase() cuts off the leftover tail.
    // "Error: a:b" becomes "Error ab".
    text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
    return text;
}

ServiceFailure ReadFailure(const platform::HttpResponse& response) {
    // Tested first, since without an answer there is no body to read.
    if (response.NetworkFailed()) {
        return {"NETWORK", "The service could not be reached. Check the connection."};
    }
    const auto body = platform::ParseJson(response.body);
    if (body && body->is_object()) {
        const auto error = body->find("error");
        if (error != body->end() && error->is_object()) {
            const auto code = error->find("code");
            const auto message = error->find("message");
            // Both fields must be present and be strings; a record with only one of them falls
            // through to "UNREADABLE" below.
            if (code != error->end() && code->is_string() && message != error->end() &&
                message->is_string()) {
                // Only the message loses its colons; the code is passed on unchanged.
                return {code->get<std::string>(), WithoutColons(message->get<std::string>())};
            }
        }
    }
    return {"UNREADABLE", "The service gave an answer that could not be read."};
}

}  // namespace backends::cloud
