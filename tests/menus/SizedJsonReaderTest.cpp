#include "menus/olderonline/SizedJsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/menus/JsonTextCases.h"

using platform::Json;

namespace {

void ExpectReadAsTheParserReads(SizedJsonReader& reader, std::string_view text) {
    const auto expected = platform::ParseJson(text);
    const auto read = reader.Read(text);
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (expected) {
        jsoncases::ExpectSameValue(*read, *expected);
    }
}

}  // namespace

// The reader must give what the parser's own building gives, member order and number types
// included, and refuse what it refuses; one reader reads every text in turn, as a list is read.
TEST(SizedJsonReader, GivesWhatTheParserGives) {
    SizedJsonReader reader;
    for (const std::string_view text : jsoncases::kTexts) {
        SCOPED_TRACE(text);
        ExpectReadAsTheParserReads(reader, text);
    }
}

// Every cut of a text, from nothing to all of it, reads as the parser reads it: most are refused,
// a few ("1" of "12") are whole values.
TEST(SizedJsonReader, RefusesEveryTruncationTheParserRefuses) {
    constexpr std::string_view texts[] = {
        R"({"opponent":"Jo \"the\" \\ Z\u00fa\u00f1iga \ud83d\ude00","turn":null,"game":12,)"
        R"("cards":{"playerCards":[{"value":1,"category":0}],"deckCards":[]},"f":-1.25e-3,"t":true})",
        "\xEF\xBB\xBF[\"\xC3\xA9\xF0\x9F\x98\x80\", 18446744073709551616, false]",
        R"([{"value":1,"category":0},{"value":10,"category":3},{"value":-7,"category":2.5}])",
    };
    SizedJsonReader reader;
    for (const std::string_view text : texts) {
        for (std::size_t size = 0; size <= text.size(); ++size) {
            SCOPED_TRACE(text.substr(0, size));
            ExpectReadAsTheParserReads(reader, text.substr(0, size));
        }
    }
}

// Plain bytes are passed over several at a time: each byte that ends or breaks a run (the quote,
// an escape, a control character, the first byte beyond ASCII, valid or not) reads as the parser
// reads it at every place of a longer text, as do the plain bytes at the edges (space, 0x7F).
TEST(SizedJsonReader, ReadsEveryByteThatEndsARunAtEveryPlace) {
    constexpr std::string_view bytes[] = {"\"",
                                          "\\n",
                                          "\\",
                                          "\x1F",
                                          "\x01",
                                          " ",
                                          "\x7F",
                                          "\xC3\xA9",
                                          "\x80",
                                          "\xFF",
                                          "\xF0\x9F\x98\x80"};
    SizedJsonReader reader;
    for (const std::string_view byte : bytes) {
        for (std::size_t place = 0; place <= 17; ++place) {
            const std::string text = "[\"" + std::string(place, 'a') + std::string(byte) +
                                     std::string(17 - place, 'b') + "\",\"after\"]";
            SCOPED_TRACE(text);
            ExpectReadAsTheParserReads(reader, text);
        }
    }
}

// Nesting is followed on the heap: a text nested far deeper than a call stack could follow reads
// (or is refused, when not closed) without overflowing it.
TEST(SizedJsonReader, ReadsDeepNestingWithoutRecursion) {
    constexpr std::size_t depth = 200000;
    const std::string arrays = jsoncases::DeepArrays(depth);
    const std::string objects = jsoncases::DeepObjects(depth);
    const std::string& arraysText = arrays;
    SizedJsonReader reader;
    for (const std::string* text : {&arraysText, &std::as_const(objects)}) {
        const auto read = reader.Read(*text);
        ASSERT_TRUE(read.has_value());
        std::size_t levels = 0;
        const Json* at = &*read;
        while (at->is_structured() && !at->empty()) {
            at = at->is_array() ? &(*at)[0] : &(*at)["a"];
            ++levels;
        }
        EXPECT_EQ(levels, text == &arraysText ? depth - 1 : depth);
        EXPECT_FALSE(reader.Read(text->substr(0, text->size() - 1)).has_value());
    }
    EXPECT_FALSE(reader.Read(std::string(depth, '[')).has_value());
}
