/*
 * Converts JSON to and from text and reads typed members out of a record. The typed reads go
 * through Member, which records a problem instead of throwing and hands back null, so each read
 * falls back to a neutral value. A caller can thus read a whole record and ask once at the end
 * whether it was readable.
 */
#include "platform/Json.h"

#include <limits>

namespace platform {

std::string ToJsonText(const Json& value) {
    // Replacing broken UTF-8 instead of throwing: a stored value must never stop a save.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text) {
    // With exceptions off, broken text yields a discarded value. The text "null" is valid and
    // returns a null value, not none.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

// For anything but an object, Has answers false, so later reads give their defaults and this first
// problem stands.
JsonRecordReader::JsonRecordReader(const Json& value) : value_(value) {
    if (!value_.is_object()) {
        problem_ = "not a JSON object";
    }
}

const Json& JsonRecordReader::EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// A member that is present but null counts as absent.
bool JsonRecordReader::Has(std::string_view name) const {
    return value_.is_object() && value_.contains(name) && !value_.at(name).is_null();
}

const Json& JsonRecordReader::Member(std::string_view name, Json::value_t wanted,
                                     std::string_view what) {
    // Static, because callers receive a reference that must outlive this call.
    static const Json null;
    if (!Has(name)) {
        return null;
    }
    const Json& member = value_.at(name);
    // The parser stores 5 as unsigned and -5 as signed, so a whole number may be either. A float
    // read takes 5 too, but a whole-number read refuses 5.0.
    const bool matches = member.type() == wanted ||
                         (wanted == Json::value_t::number_integer && member.is_number_unsigned()) ||
                         (wanted == Json::value_t::number_float && member.is_number());
    if (!matches) {
        Fail(name, what);
        return null;
    }
    return member;
}

void JsonRecordReader::Fail(std::string_view name, std::string_view what) {
    // The first problem is kept; later ones may only follow from it.
    if (problem_.empty()) {
        problem_ = "member \"" + std::string(name) + "\" is not " + std::string(what);
    }
}

void JsonRecordReader::Adopt(std::string_view name, const JsonRecordReader& nested) {
    if (problem_.empty() && !nested.Readable()) {
        // Nesting builds a path from the outside in, such as: in "a": in "b": member "c" is not a
        // string.
        problem_ = "in \"" + std::string(name) + "\": " + nested.Problem();
    }
}

std::string JsonRecordReader::String(std::string_view name) {
    const Json& member = Member(name, Json::value_t::string, "a string");
    return member.is_string() ? member.get<std::string>() : std::string();
}

bool JsonRecordReader::Bool(std::string_view name) {
    const Json& member = Member(name, Json::value_t::boolean, "a boolean");
    return member.is_boolean() && member.get<bool>();
}

std::int64_t JsonRecordReader::Int(std::string_view name) {
    const Json& member = Member(name, Json::value_t::number_integer, "a whole number");
    // Tested first because is_number_integer() is also true for unsigned values.
    // 9223372036854775808, one above the signed maximum, is reported here instead of turning
    // negative.
    if (member.is_number_unsigned()) {
        const auto value = member.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(name, "a whole number within 64 bits");
            return 0;
        }
        return static_cast<std::int64_t>(value);
    }
    return member.is_number_integer() ? member.get<std::int64_t>() : 0;
}

double JsonRecordReader::Number(std::string_view name) {
    const Json& member = Member(name, Json::value_t::number_float, "a number");
    return member.is_number() ? member.get<double>() : 0.0;
}

std::vector<std::string> JsonRecordReader::Strings(std::string_view name) {
    std::vector<std::string> result;
    const Json& member = Member(name, Json::value_t::array, "a list");
    if (!member.is_array()) {
        return result;
    }
    for (const Json& item : member) {
        // One wrong item drops the whole list: ["a", 1] gives an empty list and a problem, never
        // just "a".
        if (!item.is_string()) {
            Fail(name, "a list of strings");
            return {};
        }
        result.push_back(item.get<std::string>());
    }
    return result;
}

// Accepts any type and records no problem; an absent member comes back as null.
Json JsonRecordReader::Raw(std::string_view name) {
    return Has(name) ? value_.at(name) : Json();
}

}  // namespace platform
