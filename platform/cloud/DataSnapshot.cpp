/*
 * Navigates a JSON value as a tree of keyed nodes, where only objects have children; results are
 * independent copies.
 */
#include "platform/cloud/DataSnapshot.h"

#include <utility>

#include "platform/cloud/PathSegments.h"

namespace platform::cloud {

std::string DataSnapshot::GetRawJsonValue() const {
    return Exists() ? ToJsonText(value_) : std::string();
}

DataSnapshot DataSnapshot::Child(std::string_view path) const {
    // Walking by pointer avoids copying each level; only the node finally reached is copied.
    const Json* node = &value_;
    std::string key;
    for (const std::string_view segment : PathSegments(path)) {
        key = std::string(segment);
        if (!node->is_object() || !node->contains(key)) {
            return DataSnapshot(std::move(key), Json());
        }
        node = &node->at(key);
    }
    // A path without segments gives this snapshot's own key and value.
    return DataSnapshot(key.empty() ? key_ : std::move(key), *node);
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!value_.is_object()) {
        return children;
    }
    for (const auto& [key, value] : value_.items()) {
        children.emplace_back(key, value);
    }
    // Json objects keep insertion order, so key order needs a sort; it compares text, putting "10"
    // before "9".
    std::sort(children.begin(), children.end(),
              [](const DataSnapshot& a, const DataSnapshot& b) { return a.Key() < b.Key(); });
    return children;
}

std::size_t DataSnapshot::ChildrenCount() const {
    return value_.is_object() ? value_.size() : 0;
}

}  // namespace platform::cloud
