/*
 * Checks database paths and builds references to places below a root. Child only joins keys and
 * never validates them; IsValidPath is the separate, stricter check, refusing the empty segments
 * that Child drops.
 */
#include "platform/cloud/RealtimeDatabase.h"

#include <algorithm>
#include <utility>

#include "platform/cloud/PathSegments.h"

namespace platform::cloud {

namespace {

// The cast keeps UTF-8 bytes above 0x7f valid; as negative chars they would count as control
// characters.
bool IsValidKey(std::string_view key) {
    return !key.empty() && key.find_first_of(".#$[]") == std::string_view::npos &&
           std::none_of(key.begin(), key.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

bool RealtimeDatabase::IsValidPath(std::string_view path) {
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // For "a/" the second key starts at the end of the path and is empty, so the path is
        // refused.
        const std::string_view key = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsValidKey(key)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

DatabaseReference DatabaseReference::Root(std::shared_ptr<RealtimeDatabase> database) {
    return DatabaseReference(std::move(database), std::string());
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    // Keys that are invalid stay in the path so the database can refuse them clearly.
    std::string joined = path_;
    // From "a", the path "/b//c" gives "a/b/c"; at the root no leading slash is added.
    for (const std::string_view segment : PathSegments(path)) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += segment;
    }
    return DatabaseReference(database_, std::move(joined));
}

std::string DatabaseReference::Key() const {
    const std::size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace platform::cloud
