#include "menus/olderonline/SizedJsonReader.h"

#include <iterator>
#include <utility>

using platform::Json;

std::optional<Json> SizedJsonReader::Read(std::string_view text) {
    values_.clear();
    names_.clear();
    open_.clear();
    root_ = Json();
    const bool read = Json::sax_parse(text.data(), text.data() + text.size(), this,
                                      Json::input_format_t::json, true, false);
    if (!read) {
        return std::nullopt;
    }
    return std::move(root_);
}

bool SizedJsonReader::Add(Json&& value) {
    if (open_.empty()) {
        root_ = std::move(value);
    } else {
        values_.push_back(std::move(value));
    }
    return true;
}

bool SizedJsonReader::null() {
    return Add(Json(nullptr));
}

bool SizedJsonReader::boolean(bool value) {
    return Add(Json(value));
}

bool SizedJsonReader::number_integer(Json::number_integer_t value) {
    return Add(Json(value));
}

bool SizedJsonReader::number_unsigned(Json::number_unsigned_t value) {
    return Add(Json(value));
}

bool SizedJsonReader::number_float(Json::number_float_t value, const std::string& /*text*/) {
    return Add(Json(value));
}

bool SizedJsonReader::string(std::string& value) {
    return Add(Json(value));
}

// A JSON text holds no binary values.
bool SizedJsonReader::binary(Json::binary_t& /*value*/) {
    return false;
}

bool SizedJsonReader::start_object(std::size_t /*size*/) {
    open_.push_back({values_.size(), names_.size()});
    return true;
}

bool SizedJsonReader::key(std::string& name) {
    names_.push_back(name);
    return true;
}

// A repeated name keeps its first place and takes the last value, as the parser's own building.
bool SizedJsonReader::end_object() {
    const Open open = open_.back();
    open_.pop_back();
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(values_.size() - open.firstValue);
    for (std::size_t k = 0; open.firstValue + k < values_.size(); ++k) {
        Json& value = values_[open.firstValue + k];
        auto [member, added] =
            members.emplace(std::move(names_[open.firstName + k]), std::move(value));
        if (!added) {
            member->second = std::move(value);
        }
    }
    values_.resize(open.firstValue);
    names_.resize(open.firstName);
    return Add(std::move(object));
}

bool SizedJsonReader::start_array(std::size_t /*size*/) {
    open_.push_back({values_.size(), names_.size()});
    return true;
}

bool SizedJsonReader::end_array() {
    const Open open = open_.back();
    open_.pop_back();
    Json array = Json::array();
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(open.firstValue);
    array.get_ref<Json::array_t&>().assign(std::make_move_iterator(first),
                                           std::make_move_iterator(values_.end()));
    values_.erase(first, values_.end());
    return Add(std::move(array));
}
