#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/olderonline/StrictJsonParser.h"
#include "platform/Json.h"

// Reads JSON texts into the very values platform::ParseJson gives (as SizedJsonReader does), but
// over a value that is let go of anyway: each array, object and text of it that stands where the
// text has one of the same kind is kept and filled again, so a text shaped like the value it
// replaces (a game list's documents mostly are) allocates and frees next to nothing. What the
// text does not hold is freed; the value given only ever changes how fast a text is read.
class InPlaceJsonReader {
public:
    [[nodiscard]] std::optional<platform::Json> Read(std::string_view text, platform::Json over);

    // For a reader that hands on only some of the events of one strictjson::Parse (whole values
    // only, in text order): Start takes the value to read over, Take gives the value built.
    void Start(platform::Json over);
    [[nodiscard]] platform::Json Take() { return std::move(root_); }
    // Right after a value was completed: that value.
    [[nodiscard]] const platform::Json& Last() const { return *last_; }
    [[nodiscard]] strictjson::Scratch& Scratch() { return scratch_; }

    // The parser's events.
    void Null() { Fill() = nullptr; }
    void Bool(bool value) { Scalar<platform::Json::value_t::boolean>(value); }
    void Integer(std::int64_t value) { Scalar<platform::Json::value_t::number_integer>(value); }
    void Unsigned(std::uint64_t value) { Scalar<platform::Json::value_t::number_unsigned>(value); }
    void Float(double value) { Scalar<platform::Json::value_t::number_float>(value); }
    void String(std::string_view value);
    void Key(std::string_view name);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void FlatObject(std::span<const strictjson::FlatMember> members);

private:
    // An array or object not closed yet and how many of its elements or members the text gave.
    struct Open {
        platform::Json* value;
        std::size_t filled;
    };

    // The place the next value goes; that value is the last one from then on.
    platform::Json& Fill() {
        platform::Json& place = Next();
        last_ = &place;
        return place;
    }
    platform::Json& Next();
    // A scalar over one of its own type is only overwritten. The type is compared itself: a whole
    // number's pointer is also given for an unsigned one.
    template <platform::Json::value_t type, class T>
    void Scalar(T value) {
        Assign<type>(Fill(), value);
    }
    template <platform::Json::value_t type, class T>
    static void Assign(platform::Json& place, T value) {
        if (place.type() == type) {
            *place.get_ptr<T*>() = value;
        } else {
            place = value;
        }
    }

    // Innermost last. An open value stays where it is: only the innermost one grows.
    std::vector<Open> open_;
    platform::Json root_;
    // The value of the member named last.
    platform::Json* member_ = nullptr;
    platform::Json* last_ = &root_;
    strictjson::Scratch scratch_;
};
