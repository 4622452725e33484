#pragma once

#include <unordered_map>

#include "engine/Handle.h"

namespace engine {

// Originals to copies, for one template copy: handles that pointed inside the template are
// pointed at the copy; handles to anything outside stay as they were.
class CopyMap {
public:
    template <class T>
    [[nodiscard]] Handle<T> Remap(const Handle<T>& original) const {
        T* target = original.Get();
        if (target == nullptr) {
            return original;
        }
        auto found = map_.find(static_cast<const Trackable*>(target));
        return found == map_.end() ? original : Handle<T>(static_cast<T*>(found->second));
    }
    template <class T>
    [[nodiscard]] T* Remap(T* original) const {
        return Remap(Handle<T>(original)).Get();
    }
    void Add(const Trackable& original, Trackable& copy) { map_[&original] = &copy; }

private:
    std::unordered_map<const Trackable*, Trackable*> map_;
};

}  // namespace engine
