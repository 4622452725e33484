#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Members keep the order they were added in; a member removed and added again goes to the end.
using Json = nlohmann::ordered_json;

// The compact JSON text of a value (no spaces), as stored and sent.
[[nodiscard]] std::string ToJsonText(const Json& value);

// The value of a JSON text, or none when the text is not JSON. Never throws.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);

// Reads a record from a JSON object by exact member name. An absent member, or one that is
// null, reads as empty (false, 0, "", an empty list, a nested record with all members empty);
// members the record does not ask for are ignored. A member of the wrong JSON type, or a value
// that is not an object at all, makes the whole record unreadable: Readable() turns false and
// Problem() says which member and why, while the reads go on returning empty values.
class JsonRecordReader {
public:
    explicit JsonRecordReader(const Json& value);
    // The reader keeps a reference: reading a temporary would outlive it.
    explicit JsonRecordReader(Json&& value) = delete;
    JsonRecordReader(const JsonRecordReader&) = delete;
    JsonRecordReader& operator=(const JsonRecordReader&) = delete;

    [[nodiscard]] bool Readable() const { return problem_.empty(); }
    [[nodiscard]] const std::string& Problem() const { return problem_; }

    [[nodiscard]] bool Has(std::string_view name) const;

    std::string String(std::string_view name);
    bool Bool(std::string_view name);
    // Whole numbers only; a fraction or a number outside 64 bits is the wrong type.
    std::int64_t Int(std::string_view name);
    double Number(std::string_view name);
    std::vector<std::string> Strings(std::string_view name);
    // The member as it is, or null when absent.
    Json Raw(std::string_view name);

    // A nested record, read by read(JsonRecordReader&) -> T; its problems are this record's.
    template <class Read>
    auto Record(std::string_view name, Read&& read) {
        const Json& member = Member(name, Json::value_t::object, "an object");
        JsonRecordReader nested(member.is_object() ? member : EmptyObject());
        auto result = read(nested);
        Adopt(name, nested);
        return result;
    }

    // A list of nested records.
    template <class Read>
    auto Records(std::string_view name, Read&& read) {
        using T = decltype(read(std::declval<JsonRecordReader&>()));
        std::vector<T> result;
        const Json& member = Member(name, Json::value_t::array, "a list");
        if (!member.is_array()) {
            return result;
        }
        for (const Json& item : member) {
            JsonRecordReader nested(item);
            result.push_back(read(nested));
            Adopt(name, nested);
        }
        return result;
    }

private:
    static const Json& EmptyObject();
    const Json& Member(std::string_view name, Json::value_t wanted, std::string_view what);
    void Fail(std::string_view name, std::string_view what);
    void Adopt(std::string_view name, const JsonRecordReader& nested);

    const Json& value_;
    std::string problem_;
};

// Reads a record of a JSON text with read(JsonRecordReader&) -> T; none when the text is not JSON
// or the record is unreadable.
template <class Read>
auto ReadJsonRecord(std::string_view text, Read&& read)
    -> std::optional<decltype(read(std::declval<JsonRecordReader&>()))> {
    std::optional<Json> value = ParseJson(text);
    if (!value) {
        return std::nullopt;
    }
    JsonRecordReader reader(*value);
    auto record = read(reader);
    if (!reader.Readable()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace platform
