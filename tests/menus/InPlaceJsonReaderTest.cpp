#include "menus/olderonline/InPlaceJsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/menus/JsonTextCases.h"

using platform::Json;

namespace {

void ExpectReadAsTheParserReads(InPlaceJsonReader& reader, std::string_view text, Json over) {
    const auto expected = platform::ParseJson(text);
    const auto read = reader.Read(text, std::move(over));
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (expected) {
        jsoncases::ExpectSameValue(*read, *expected);
    }
}

}  // namespace

// What a text is read over never shows: over the value of the text before (as a list is read)
// and over values shaped otherwise at every place (other members, in another order, longer and
// shorter arrays, other kinds, texts that were allocated), each text reads as the parser reads it.
TEST(InPlaceJsonReader, GivesWhatTheParserGivesOverAnyValue) {
    std::vector<Json> overs = {
        nullptr,
        7,
        "a text long enough to have been allocated",
        *platform::ParseJson(
            R"({"b":[1,2,3,4],"a":{"x":"a text long enough to have been allocated","y":[{}]},)"
            R"("c":{"y":{"q":1},"z":[[1],2]},"k\u00e9y":[],"\"":{"\"":1},"":0,"n":null})"),
        *platform::ParseJson(
            R"([{"value":"v","category":[1]},[2,3,4,5,6],{"a":null},"s",1.5,true,[[[]]],-1])"),
    };
    const std::size_t shapes = overs.size();
    InPlaceJsonReader reader;
    for (const std::string_view text : jsoncases::kTexts) {
        for (const Json& over : overs) {
            SCOPED_TRACE(std::string(text) + " over " + platform::ToJsonText(over));
            ExpectReadAsTheParserReads(reader, text, over);
        }
        if (auto value = platform::ParseJson(text)) {
            overs.resize(shapes);
            overs.push_back(std::move(*value));
        }
    }
}

// A text refused part way leaves nothing behind, and the cuts that are whole values read whole.
TEST(InPlaceJsonReader, RefusesEveryTruncationTheParserRefuses) {
    constexpr std::string_view text =
        R"({"opponent":"Jo \"the\" \\ Z\u00fa\u00f1iga","turn":null,"game":12,"f":-1.25e-3,)"
        R"("cards":{"playerCards":[{"value":1,"category":0}],"deckCards":[]},"t":true})";
    const Json whole = *platform::ParseJson(text);
    InPlaceJsonReader reader;
    for (std::size_t size = 0; size <= text.size(); ++size) {
        SCOPED_TRACE(text.substr(0, size));
        ExpectReadAsTheParserReads(reader, text.substr(0, size), whole);
    }
}

// Nesting far deeper than a call stack could follow is read, and let go, over one another.
TEST(InPlaceJsonReader, ReadsDeepNestingOverDeepNesting) {
    constexpr std::size_t depth = 200000;
    const std::string arrays = jsoncases::DeepArrays(depth);
    const std::string objects = jsoncases::DeepObjects(depth);
    InPlaceJsonReader reader;
    auto read = reader.Read(arrays, nullptr);
    ASSERT_TRUE(read.has_value());
    const std::string& objectsText = objects;
    for (const std::string* text : {&objectsText, &objectsText, &arrays}) {
        read = reader.Read(*text, std::move(*read));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->is_object(), text == &objectsText);
    }
    EXPECT_FALSE(reader.Read(objects.substr(0, objects.size() - 1), std::move(*read)).has_value());
}
