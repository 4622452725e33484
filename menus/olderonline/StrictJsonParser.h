#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A single-pass reader of JSON texts that accepts exactly what platform::ParseJson accepts (a
// leading byte order mark, the four whitespace characters, no comments, no trailing text but
// after a zero byte, well-formed UTF-8 only, \u escapes with their surrogate pairs, a number that
// overflows a double refused) and tells a sink what it reads, in text order, without building
// anything itself:
//
//   Null(), Bool(bool), Integer(int64_t) for a negative whole number, Unsigned(uint64_t) for
//   another, Float(double) for a fraction, an exponent or a whole number beyond 64 bits,
//   String(string_view), BeginObject(), Key(string_view), EndObject(), BeginArray(), EndArray(),
//   FlatObject(span<const FlatMember>) for an object inside another value that is written without
//   a space and holds only numbers, at most eight, under names of plain ASCII (see ReadFlatObject);
//   it stands for BeginObject(), then Key() and the number of each member in turn, then
//   EndObject(), and its names hold until the next event as a key does.
//
// A string or key is a view of the text itself where it holds no escape, else of the whole
// scratch text: it holds until the next event. Nesting is followed on a heap stack, so a deep text
// needs no call stack. A text refused may have sent some events first.
namespace strictjson {

struct Number {
    enum class Kind { Integer, Unsigned, Float } kind = Kind::Unsigned;
    std::int64_t integer = 0;
    std::uint64_t whole = 0;
    double fraction = 0.0;
};

// A member of a flat object: its name is a view of the text.
struct FlatMember {
    std::string_view name;
    Number number;
};

// The bytes a member's name was written with, from its opening quote to its colon, where they fit
// two words: the objects of a document are mostly shaped alike, and a name written as the one
// before it at its place is compared in one go instead of byte by byte. Those bytes were found
// plain when they were read.
struct KnownName {
    std::array<std::uint64_t, 2> bytes{};
    std::array<std::uint64_t, 2> masks{};
    // None known while 0.
    std::size_t size = 0;
};

// The members of the flat object read last. A game document's card objects have two and its
// score blocks six; an object with more is read member by member.
struct FlatObject {
    static constexpr std::size_t kMost = 8;
    std::array<FlatMember, kMost> members;
    std::size_t count = 0;
    // The names of the flat objects read before, by place.
    std::array<KnownName, kMost> known;

    [[nodiscard]] std::span<const FlatMember> Members() const {
        return std::span<const FlatMember>(members.data(), count);
    }
};

// Buffers kept from one text to the next, so that reading many texts allocates once.
struct Scratch {
    std::string text;
    // Whether each array or object open is an object, innermost last: bytes, as a packed vector
    // of bits costs a shift and a mask at every value.
    std::vector<unsigned char> inObject;
    FlatObject flat;
};

// Each reads one token starting at `p` (a string after its opening quote) and returns the place
// after it, or null when the text is not JSON there.
const char* ReadString(const char* p, const char* end, std::string& scratch, std::string_view& out);
const char* ReadNumber(const char* p, const char* end, Number& out);

// A flat object after its opening brace: up to FlatObject::kMost members, each a name of plain
// ASCII bytes (no escape) and a number, with no space anywhere. Null when the object is anything
// else, JSON or not; it is then read as any other, which refuses it where it is not JSON.
const char* ReadFlatObject(const char* p, const char* end, FlatObject& out);

// Texts written compactly have no space at all: a byte above the space ends the run at once.
inline const char* SkipSpace(const char* p, const char* end) {
    while (p != end && static_cast<unsigned char>(*p) <= ' ' &&
           (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
        ++p;
    }
    return p;
}

inline bool Literal(const char* p, const char* end, std::string_view word) {
    return static_cast<std::size_t>(end - p) >= word.size() &&
           std::string_view(p, word.size()) == word;
}

// Tells `sink` of a number read, as Parse does.
template <class Sink>
void SendNumber(const Number& number, Sink& sink) {
    switch (number.kind) {
        case Number::Kind::Integer:
            sink.Integer(number.integer);
            break;
        case Number::Kind::Unsigned:
            sink.Unsigned(number.whole);
            break;
        case Number::Kind::Float:
            sink.Float(number.fraction);
            break;
    }
}

namespace detail {

// A member's name and its colon, from `p` on.
inline const char* ReadName(const char* p, const char* end, std::string& scratch,
                            std::string_view& name) {
    p = SkipSpace(p, end);
    if (p == end || *p != '"') {
        return nullptr;
    }
    p = ReadString(p + 1, end, scratch, name);
    if (p == nullptr) {
        return nullptr;
    }
    p = SkipSpace(p, end);
    if (p == end || *p != ':') {
        return nullptr;
    }
    return p + 1;
}

template <class Sink>
const char* ReadScalar(const char* p, const char* end, Sink& sink, std::string& scratch) {
    switch (*p) {
        case '"': {
            std::string_view text;
            p = ReadString(p + 1, end, scratch, text);
            if (p != nullptr) {
                sink.String(text);
            }
            return p;
        }
        case 't':
            if (!Literal(p, end, "true")) {
                return nullptr;
            }
            sink.Bool(true);
            return p + 4;
        case 'f':
            if (!Literal(p, end, "false")) {
                return nullptr;
            }
            sink.Bool(false);
            return p + 5;
        case 'n':
            if (!Literal(p, end, "null")) {
                return nullptr;
            }
            sink.Null();
            return p + 4;
        default: {
            Number number;
            p = ReadNumber(p, end, number);
            if (p != nullptr) {
                SendNumber(number, sink);
            }
            return p;
        }
    }
}

// After a value: closes the arrays and objects ending here and reads the next member's name.
// Returns null when the text is not JSON, `end` when the whole text was read, else the place
// where the next value starts.
template <class Sink>
const char* AfterValue(const char* p, const char* end, Sink& sink, Scratch& scratch) {
    for (;;) {
        p = SkipSpace(p, end);
        if (scratch.inObject.empty()) {
            // The parser takes a zero byte where a token could start for the end of the text.
            return p == end || *p == '\0' ? end : nullptr;
        }
        if (p == end) {
            return nullptr;
        }
        const bool inObject = scratch.inObject.back() != 0;
        if (*p == ',') {
            if (!inObject) {
                return p + 1;
            }
            std::string_view name;
            p = ReadName(p + 1, end, scratch.text, name);
            if (p != nullptr) {
                sink.Key(name);
            }
            return p;
        }
        if (*p != (inObject ? '}' : ']')) {
            return nullptr;
        }
        ++p;
        scratch.inObject.pop_back();
        if (inObject) {
            sink.EndObject();
        } else {
            sink.EndArray();
        }
    }
}

// An object or array just opened: its first member's name, or its end.
template <class Sink>
const char* Open(const char* p, const char* end, Sink& sink, Scratch& scratch, bool object) {
    p = SkipSpace(p, end);
    if (p != end && *p == (object ? '}' : ']')) {
        if (object) {
            sink.EndObject();
        } else {
            sink.EndArray();
        }
        return AfterValue(p + 1, end, sink, scratch);
    }
    scratch.inObject.push_back(object ? 1 : 0);
    if (!object) {
        return p;
    }
    std::string_view name;
    p = ReadName(p, end, scratch.text, name);
    if (p != nullptr) {
        sink.Key(name);
    }
    return p;
}

// After a flat object: the flat objects that follow it in its array, as a list of cards is, are
// read here, without a round of Parse's loop each. Returns where the loop goes on.
template <class Sink>
const char* ReadFlatRun(const char* p, const char* end, Sink& sink, Scratch& scratch) {
    if (scratch.inObject.back() == 0) {
        while (end - p >= 2 && p[0] == ',' && p[1] == '{') {
            const char* const after = ReadFlatObject(p + 2, end, scratch.flat);
            // An object that is not flat is read from its brace as any other.
            if (after == nullptr) {
                return p + 1;
            }
            sink.FlatObject(scratch.flat.Members());
            p = after;
        }
    }
    return AfterValue(p, end, sink, scratch);
}

// A value from `p` on, which is not a space nor the end.
template <class Sink>
const char* ReadValue(const char* p, const char* end, Sink& sink, Scratch& scratch) {
    if (*p != '{' && *p != '[') {
        p = ReadScalar(p, end, sink, scratch.text);
        return p == nullptr ? nullptr : AfterValue(p, end, sink, scratch);
    }
    const bool object = *p == '{';
    // The document itself is never flat: its readers look at its members one by one.
    if (object && !scratch.inObject.empty()) {
        if (const char* after = ReadFlatObject(p + 1, end, scratch.flat)) {
            sink.FlatObject(scratch.flat.Members());
            return ReadFlatRun(after, end, sink, scratch);
        }
    }
    if (object) {
        sink.BeginObject();
    } else {
        sink.BeginArray();
    }
    return Open(p + 1, end, sink, scratch, object);
}

}  // namespace detail

// Whether `text` is one JSON value; its events went to `sink`.
template <class Sink>
bool Parse(std::string_view text, Sink& sink, Scratch& scratch) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (text.starts_with("\xEF\xBB\xBF")) {
        p += 3;
    }
    scratch.inObject.clear();
    for (;;) {
        p = SkipSpace(p, end);
        if (p == end) {
            return false;
        }
        p = detail::ReadValue(p, end, sink, scratch);
        if (p == nullptr) {
            return false;
        }
        if (p == end && scratch.inObject.empty()) {
            return true;
        }
    }
}

}  // namespace strictjson
