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

// Members go off the end one by one: their names are const, which the vector's erase would have
// to assign over.
void KeepFirst(Json::object_t::Container& members, std::size_t kept) {
    while (members.size() > kept) {
        members.pop_back();
    }
}

// The place of the member named `name` of an object of which `filled` members were given. A
// repeated name keeps its first place and takes the last value, as the parser's own building. A
// name found where the value had it keeps its value to read over; from a name it did not have
// there on, the rest of its members go. The members of one object are all named apart, so a name
// found at its place was not given before. The members are reached as the vector they are: the
// map's own operations look every name up.
Json& Member(Json::object_t::Container& members, std::size_t& filled, std::string_view name) {
    if (filled < members.size() && SameName(members[filled].first, name)) {
        return members[filled++].second;
    }
    for (std::size_t k = 0; k < filled; ++k) {
        if (SameName(members[k].first, name)) {
            return members[k].second;
        }
    }
    KeepFirst(members, filled);
    members.emplace_back(Json::object_t::key_type(name), nullptr);
    return members[filled++].second;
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

void InPlaceJsonReader::Key(std::string_view name) {
    Open& open = open_.back();
    member_ = &Member(open.value->get_ref<Json::object_t&>(), open.filled, name);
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
    KeepFirst(open.value->get_ref<Json::object_t&>(), open.filled);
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

// Read over the object at its place as the object's events would be, without them.
void InPlaceJsonReader::FlatObject(std::span<const strictjson::FlatMember> members) {
    Json& object = Fill();
    if (!object.is_object()) {
        object = Json::object();
    }
    Json::object_t::Container& filling = object.get_ref<Json::object_t&>();
    std::size_t filled = 0;
    for (const strictjson::FlatMember& member : members) {
        Json& value = Member(filling, filled, member.name);
        switch (member.number.kind) {
            case strictjson::Number::Kind::Integer:
                Assign<Json::value_t::number_integer>(value, member.number.integer);
                break;
            case strictjson::Number::Kind::Unsigned:
                Assign<Json::value_t::number_unsigned>(value, member.number.whole);
                break;
            case strictjson::Number::Kind::Float:
                Assign<Json::value_t::number_float>(value, member.number.fraction);
                break;
        }
    }
    KeepFirst(filling, filled);
}
