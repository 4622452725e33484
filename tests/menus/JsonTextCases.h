#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Json.h"

// What the game list's JSON readers are held to: the very values the parser gives.
namespace jsoncases {

using namespace std::string_view_literals;

// Nesting far deeper than a call stack could follow: `depth` arrays, and `depth` objects around
// a 1.
inline std::string DeepArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}
inline std::string DeepObjects(std::size_t depth) {
    std::string objects;
    objects.reserve(6 * depth + 1);
    for (std::size_t k = 0; k < depth; ++k) {
        objects += "{\"a\":";
    }
    return objects + "1" + std::string(depth, '}');
}

// Equal values of the same JSON types all the way down (1 and 1u compare equal otherwise), with
// the same text.
inline void ExpectSameValue(const platform::Json& read, const platform::Json& expected) {
    ASSERT_EQ(read.type(), expected.type()) << platform::ToJsonText(expected);
    if (read.is_array()) {
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t k = 0; k < read.size(); ++k) {
            ExpectSameValue(read[k], expected[k]);
        }
    } else if (read.is_object()) {
        ASSERT_EQ(read.size(), expected.size());
        auto theirs = expected.items().begin();
        for (const auto& mine : read.items()) {
            EXPECT_EQ(mine.key(), theirs.key());
            ExpectSameValue(mine.value(), theirs.value());
            ++theirs;
        }
    }
    EXPECT_EQ(platform::ToJsonText(read), platform::ToJsonText(expected));
}

// Texts the parser reads or refuses for a reason of its own: structure, repeated members,
// whitespace, numbers, texts and their escapes, UTF-8, malformed and truncated texts.
inline constexpr std::string_view kTexts[] = {
    // structure, repeated members, whitespace
    R"({"b":1,"a":[{"value":1,"category":0},{"value":2,"category":3}],"c":{"z":[],"y":{}}})",
    R"({"a":1,"b":2,"a":{"x":[1,2]}})",
    R"({"k\u00e9y":{"\"":1,"k\u00e9y":2},"a\"b":2,"kéy":3,"":4,"\u0000":5})",
    R"([[[]],[{}],[1,[2,[3]]],"s"])",
    R"("just a text")",
    "42",
    " \t\r\n{\"a\" : [ 1 , 2 ] }\n ",
    "\xEF\xBB\xBF{\"bom\":true}",
    "\xEF\xBB{}",
    " \xEF\xBB\xBF{}",
    "\v{}",
    "\f1",
    // numbers
    R"({"n":-7,"u":18446744073709551615,"f":1.5e3,"t":true,"f2":false,"z":null})",
    "[0,-0,1,-1,999999999999999999,-999999999999999999,9223372036854775807]",
    "[-9223372036854775808,-9223372036854775809,18446744073709551616,1234567890123456789012]",
    "[0.5,-0.0,1E2,1e+2,1e-2,2.5E-3,123.456e7,0e0,-0.0e-0]",
    "[1e308,1e-320,1e-400,4.9e-324]",
    "1e400",
    "-1e309",
    "01",
    "-01",
    "1.",
    ".5",
    "+1",
    "-",
    "1e",
    "1e+",
    "0x10",
    "1 2",
    "NaN",
    "Infinity",
    // texts and their escapes
    R"({"name":"qu\"ote \\ back \u00e9 \ud83d\ude00 ñ","long key beyond sixteen chars":"x"})",
    R"(["\/\b\f\n\r\t","\u0000","\u001f","\uFFFF","\uffff","\uD7FF\uE000"])",
    R"(["\ud800"])",
    R"(["\ud800x"])",
    R"(["\ud800\u0041"])",
    R"(["\udc00"])",
    R"(["\udbff\udfff"])",
    R"(["\u12"])",
    R"(["\uZZZZ"])",
    R"(["\x41"])",
    R"(["\'"])",
    "[\"tab\there\"]",
    "[\"nul\0in\"]"sv,
    "1\0 trailing"sv,
    "{\"a\":[1]} \0}"sv,
    "\0"sv,
    " \0 1"sv,
    "[1\0]"sv,
    "tr\0ue"sv,
    "[\"\x7f\"]",
    "['single']",
    // UTF-8: well-formed up to U+10FFFF, no overlong form, no surrogate
    "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"]",
    "[\"\xC0\x80\"]",
    "[\"\xC1\xBF\"]",
    "[\"\xE0\x80\x80\"]",
    "[\"\xE0\xA0\x80\"]",
    "[\"\xED\xA0\x80\"]",
    "[\"\xED\x9F\xBF\"]",
    "[\"\xF0\x80\x80\x80\"]",
    "[\"\xF4\x90\x80\x80\"]",
    "[\"\xF5\x80\x80\x80\"]",
    "[\"\x80\"]",
    "[\"\xC3\"]",
    "[\"\xE2\x82\"]",
    "{\"a\":\"\xff\"}",
    "{\"\xff\":1}",
    // malformed and truncated
    "",
    "   ",
    "not json",
    "tru",
    "nul",
    "falsey",
    R"({"a":1,})",
    R"([1,])",
    R"([,1])",
    R"({"a" 1})",
    R"({"a":})",
    R"({1:2})",
    R"({"a":1 "b":2})",
    R"([1 2])",
    R"({"a":1} trailing)",
    R"({"a":1}})",
    R"([1]])",
    R"([1,2)",
    R"({"a":[1,{"b":)",
    R"("unterminated)",
    R"("ends in a backslash\)",
    "// comment\n1",
    "/* comment */ 1",
    R"({"a":01})",
    // Objects of numbers alone, written without a space, are read in one go; the names read
    // before are compared at once with the text's bytes where they fit. Anything else, even a
    // byte away from such an object, is read member by member.
    R"([{"value":1,"category":0},{"value":10,"category":3},{"value":7,"category":2}])",
    R"({"c":[{"value":1,"category":0}],"s":{"totalScore":12,"zumbraScore":1,"cardsScore":0}})",
    R"([{"valuE":1,"category":0},{"value":1,"categorz":0},{"value":1,"category":0}])",
    R"([{"value":1,"categor":2},{"value":1,"category":0},{"value":1,"categoryy":3},{"value":4}])",
    R"([{"abcdefgh":1,"ab":2},{"abcdefg":12345,"a":2},{"abcdefgh":1,"ab":2,"abc":3}])",
    R"([{"value":1,"category" :0},{"value" :1,"category":0},{"value": 1,"category":0}])",
    R"([{"value":1 ,"category":0},{"value":1, "category":0},{ "value":1,"category":0}])",
    "[{\"value\":1,\"category\":0 },{\"value\":1,\"category\":0}\t,{\"value\":1,\"category\":0}]",
    R"([{"val\u0075e":1,"category":0},{"value":1,"categ\"ory":0},{"a\\b":1,"value":2}])",
    R"([{"v\u00e1lue":1,"category":0},{"válue":1,"category":0},{"\u0000":1,"":2}])",
    "[{\"value\":1,\"category\":0},{\"val\x7Fue\":1,\"category\":0},{\"va\x01lue\":1}]",
    R"([{"value":1,"value":2,"category":0,"value":3},{"a":1,"b":2,"a":3,"c":4,"b":5}])",
    R"([{"value":-1,"category":1.5},{"value":0,"category":-0},{"value":-0.0,"category":0e0}])",
    R"([{"value":18446744073709551615,"category":18446744073709551616,"n":-9223372036854775809}])",
    R"([{"value":12,"category":1e2},{"value":123456789012345678,"category":9}])",
    R"([{"value":1e400,"category":0}])",
    R"([{"value":01,"category":0}])",
    R"([{"value":1.,"category":0}])",
    R"([{"value":-,"category":0}])",
    R"([{"value":+1,"category":0}])",
    R"([{"value":1,"category":"0"},{"value":true,"category":0},{"value":null,"category":0}])",
    R"([{"value":[1],"category":0},{"value":{"value":1},"category":0},{}])",
    R"([{"a":1},{"a":"x"},{"a":2},{},{"a":3},{ "a":4},{"a":5}, {"a":6},[{"a":7}],{"a":8}])",
    R"([{"a":1},{"a":01}])",
    R"({"x":{"a":1},{"a":2}})",
    R"([{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8},{"a":1,"b":2,"c":3,"d":4,"e":5}])",
    R"([{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9},{"a":1,"b":2,"c":3}])",
    R"([{"thirteenchars":1,"fourteenchars!":2},{"thirteenchars":3,"fourteenchars!":4}])",
    R"([{"thirteencharS":1,"fourteenchars!":2},{"thirteenchars":3,"fourteenchars?":4}])",
    R"([{"thirteenchars"},{"value":1,"category":0}])",
    R"([{"value":1,"category":0,}])",
    R"([{"value":1,"category":}])",
    R"([{"value":1,"category"}])",
    R"([{"value":1,"category:0}])",
    R"([{"value":1,"category":0])",
    R"([{"value":1,"category":0},{"value":1,"category":0})",
    R"([{"value":1,"category":0},{"value":1,"category":0)",
    R"({"value":1,"category":0})",
};

}  // namespace jsoncases
