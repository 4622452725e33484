#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/Json.h"

namespace backends::cloud {

// How long one call to the account or database service may take.
inline constexpr std::chrono::milliseconds kServiceTimeout{30'000};

// Every byte but A-Z a-z 0-9 - _ . ~ as %XX, for a query value.
[[nodiscard]] std::string PercentEncode(std::string_view value);

// A request with JSON headers and, when the bearer is not empty, "Authorization: Bearer <it>".
[[nodiscard]] platform::HttpRequest ServiceRequest(std::string method, std::string url,
                                                   std::string_view bearer);
[[nodiscard]] platform::HttpRequest JsonPost(std::string url, const platform::Json& body,
                                             std::string_view bearer);

// Why a service call failed: the service's error code ("INVALID_EMAIL"; "NETWORK" when no answer
// came, "UNREADABLE" for an answer that is not the service's error record) and its message,
// which holds no ':' (the app shows the text after the last one).
struct ServiceFailure {
    std::string code;
    std::string message;
};

[[nodiscard]] ServiceFailure ReadFailure(const platform::HttpResponse& response);

// True for a 2xx answer.
[[nodiscard]] bool Succeeded(const platform::HttpResponse& response);

// The text with every ':' dropped.
[[nodiscard]] std::string WithoutColons(std::string text);

}  // namespace backends::cloud
