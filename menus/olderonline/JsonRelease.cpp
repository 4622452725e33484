#include "menus/olderonline/JsonRelease.h"

using platform::Json;

namespace {

constexpr int kDeepest = 32;

// Empties `value`'s arrays and objects innermost first: each is empty when it is freed, which its
// destructor then does without moving anything.
void Empty(Json& value, int depth) {
    if (depth > kDeepest) {
        return;
    }
    if (value.is_array()) {
        auto& elements = value.get_ref<Json::array_t&>();
        for (Json& element : elements) {
            if (element.is_structured()) {
                Empty(element, depth + 1);
            }
        }
        elements.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<Json::object_t&>();
        for (auto& member : members) {
            if (member.second.is_structured()) {
                Empty(member.second, depth + 1);
            }
        }
        members.clear();
    }
}

}  // namespace

void Release(Json& value) {
    Empty(value, 0);
    value = nullptr;
}
