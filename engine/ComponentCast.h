#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/Component.h"

namespace engine {

// dynamic_cast from a component to T, remembering for each concrete type seen that it is not a
// T. Objects are asked far more often for components they do not hold than for ones they do (a
// walk over the scene asks every object), and a failed dynamic_cast walks the component's whole
// class hierarchy comparing type names. The answer depends on the dynamic type alone, so a slot
// of a small table per T, picked by the type's identity, holds it; a collision only costs the
// cast. Each thread keeps its own table.
template <class T>
[[nodiscard]] T* ComponentCast(Component* component) {
    struct Remembered {
        const std::type_info* type = nullptr;
        bool isA = false;
    };
    thread_local std::array<Remembered, 64> table{};
    const std::type_info& type = typeid(*component);
    Remembered& slot = table[(reinterpret_cast<std::uintptr_t>(&type) >> 4U) % table.size()];
    if (slot.type == &type && !slot.isA) {
        return nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    slot = {&type, cast != nullptr};
    return cast;
}

}  // namespace engine
