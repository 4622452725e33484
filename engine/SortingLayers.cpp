/*
 * Keeps a list of layer names that contains the default one, so IndexOf has a fallback for unknown
 * names.
 */
#include "engine/SortingLayers.h"

#include <algorithm>

namespace engine {

void SortingLayers::Set(std::vector<std::string> names) {
    // A list that already has the default name keeps its order.
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) {
        names.insert(names.begin(), std::string(kDefault));
    }
    names_ = std::move(names);
    ++version_;
}

int SortingLayers::IndexOf(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) {
        found = std::find(names_.begin(), names_.end(), kDefault);
    }
    return static_cast<int>(found - names_.begin());
}

}  // namespace engine
