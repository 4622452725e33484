/*
 * Splits a path at its slashes in one pass, without copying text.
 */
#include "platform/cloud/PathSegments.h"

#include <algorithm>

namespace platform::cloud {

std::vector<std::string_view> PathSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Clamping npos to the size lets the last segment set start past the end, which stops the
        // loop.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            segments.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return segments;
}

}  // namespace platform::cloud
