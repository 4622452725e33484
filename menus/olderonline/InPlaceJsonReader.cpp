#include "menus/olderonline/InPlaceJsonReader.h"

#include <cstdint>
#include <cstring>
#include <utility>

using platform::Json;

namespace {

// Member names are short: comparing them eight bytes at a time takes less than a call to memcmp.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const char* x = a.data();
    const char* y = b.data();
    std::size_t left = a.size();
    for (; left >= sizeof(std::uint64_t); left -= sizeof(std::uint64_t)) {
        std::uint64_t u = 0;
        std::uint64_t v = 0;
        std::memcpy(&u, x, sizeof u);
        std::memcpy(&v, y, sizeof v);
        if (u != v) {
            return false;
        }
        x += sizeof u;
        y += sizeof v;
    }
    for (; left > 0; --left) {
        if (*x++ != *y++) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> InPlaceJsonReader::Read(std::string_view text, Json over) {
    Start(std::move(over));
    if (!strictjson::Parse(text, *this, scratch_)) {
        return std::nullopt;
    }
    return Take();
}

void InPlaceJsonReader::Start(Json over) {
    open_.clear();
    root_ = std::move(over);
    member_ = nullptr;
    last_ = &root_;
}

Json& InPlaceJsonReader::Next() {
    if (open_.empty()) {
        return root_;
    }
    Open& open = open_.back();
    if (open.value->is_object()) {
        return *member_;
    }
    auto& elements = open.value->get_ref<Json::array_t&>();
    if (open.filled == elements.size()) {
        elements.emplace_back();
    }
    return elements[open.filled++];
}

void InPlaceJsonReader::String(std::string_view value) {
    Json& place = Fill();
    if (place.is_string()) {
        place.get_ref<Json::string_t&>().assign(value);
    } else {
        place = Json::string_t(value);
    }
}

// A repeated name keeps its first place and takes the last value, as the parser's own building.
// A name found where the value had it keeps its value to read over; from a name it did not have
// there on, the rest of its members go. The members of one object are all named apart, so a name
// found at its place was not given before.
void InPlaceJsonReader::Key(std::string_view name) {
    Open& open = open_.back();
    // As the vector it is: the map's own operations look every name up.
    Json::object_t::Container& members = open.value->get_ref<Json::object_t&>();
    if (open.filled < members.size() && SameName(members[open.filled].first, name)) {
        member_ = &members[open.filled++].second;
        return;
    }
    for (std::size_t k = 0; k < open.filled; ++k) {
        if (SameName(members[k].first, name)) {
            member_ = &members[k].second;
            return;
        }
    }
    while (members.size() > open.filled) {
        members.pop_back();
    }
    members.emplace_back(Json::object_t::key_type(name), nullptr);
    member_ = &members[open.filled++].second;
}

void InPlaceJsonReader::BeginObject() {
    Json& place = Next();
    if (!place.is_object()) {
        place = Json::object();
    }
    open_.push_back({&place, 0});
}

void InPlaceJsonReader::EndObject() {
    const Open open = open_.back();
    open_.pop_back();
    auto& members = open.value->get_ref<Json::object_t&>();
    while (members.size() > open.filled) {
        members.pop_back();
    }
    last_ = open.value;
}

void InPlaceJsonReader::BeginArray() {
    Json& place = Next();
    if (!place.is_array()) {
        place = Json::array();
    }
    open_.push_back({&place, 0});
}

void InPlaceJsonReader::EndArray() {
    const Open open = open_.back();
    open_.pop_back();
    auto& elements = open.value->get_ref<Json::array_t&>();
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(open.filled), elements.end());
    last_ = open.value;
}
