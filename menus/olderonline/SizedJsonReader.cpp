#include "menus/olderonline/SizedJsonReader.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

using platform::Json;

namespace {

// A repeated name keeps its first place and takes the last value, as the parser's own building.
// A new member's value is made in place: a temporary moved in costs a destruction of its own.
template <class T>
void SetMember(Json::object_t::Container& members, std::string_view name, T value) {
    const auto repeated = std::find_if(members.begin(), members.end(),
                                       [name](const auto& member) { return member.first == name; });
    if (repeated == members.end()) {
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                             std::forward_as_tuple(value));
    } else {
        repeated->second = value;
    }
}

void SetMember(Json::object_t::Container& members, const strictjson::FlatMember& member) {
    switch (member.number.kind) {
        case strictjson::Number::Kind::Integer:
            SetMember(members, member.name, member.number.integer);
            break;
        case strictjson::Number::Kind::Unsigned:
            SetMember(members, member.name, member.number.whole);
            break;
        case strictjson::Number::Kind::Float:
            SetMember(members, member.name, member.number.fraction);
            break;
    }
}

}  // namespace

std::optional<Json> SizedJsonReader::Read(std::string_view text) {
    Start();
    if (!strictjson::Parse(text, *this, scratch_)) {
        return std::nullopt;
    }
    return Take();
}

void SizedJsonReader::Start() {
    values_.clear();
    names_.clear();
    escapedNames_.clear();
    open_.clear();
    root_ = Json();
}

// A repeated name keeps its first place and takes the last value, as the parser's own building.
// The object is made from its type, not through the empty list Json::object() walks, and its
// members are appended to the vector the map is, each name built once.
void SizedJsonReader::EndObject() {
    const Open open = open_.back();
    open_.pop_back();
    Json object(Json::value_t::object);
    Json::object_t::Container& members = object.get_ref<Json::object_t&>();
    members.reserve(values_.size() - open.firstValue);
    for (std::size_t k = 0; open.firstValue + k < values_.size(); ++k) {
        Json& value = values_[open.firstValue + k];
        const std::string_view name = names_[open.firstName + k];
        const auto repeated =
            std::find_if(members.begin(), members.end(),
                         [name](const auto& member) { return member.first == name; });
        if (repeated == members.end()) {
            members.emplace_back(Json::object_t::key_type(name), std::move(value));
        } else {
            repeated->second = std::move(value);
        }
    }
    values_.resize(open.firstValue);
    names_.resize(open.firstName);
    Add(std::move(object));
}

void SizedJsonReader::EndArray() {
    const Open open = open_.back();
    open_.pop_back();
    Json array(Json::value_t::array);
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(open.firstValue);
    array.get_ref<Json::array_t&>().assign(std::make_move_iterator(first),
                                           std::make_move_iterator(values_.end()));
    values_.erase(first, values_.end());
    Add(std::move(array));
}

// Built at once, where it stays, from the members read: most of a game document's objects are
// flat, and collecting their names and values one event at a time cost more than building them.
void SizedJsonReader::FlatObject(std::span<const strictjson::FlatMember> members) {
    Json& object = Add(Json::value_t::object);
    Json::object_t::Container& built = object.get_ref<Json::object_t&>();
    built.reserve(members.size());
    for (const strictjson::FlatMember& member : members) {
        SetMember(built, member);
    }
}
