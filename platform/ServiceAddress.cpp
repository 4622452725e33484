/*
 * Decides from the text of a URL alone, with case-sensitive prefixes, whether its scheme and host
 * are acceptable.
 */
#include "platform/ServiceAddress.h"

namespace platform {

bool IsSafeServiceAddress(std::string_view url) {
    if (url.starts_with("https://")) {
        return url.size() > 8;
    }
    constexpr std::string_view plain = "http://";
    if (!url.starts_with(plain)) {
        return false;
    }
    const std::string_view rest = url.substr(plain.size());
    // The host ends at the first slash, question mark or hash; "localhost.example" fails, as
    // neither the end nor a colon follows "localhost".
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    for (std::string_view loopback : {"127.0.0.1", "localhost", "[::1]"}) {
        if (host == loopback ||
            (host.starts_with(loopback) && host.substr(loopback.size()).starts_with(':'))) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
