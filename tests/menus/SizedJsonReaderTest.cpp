#include "menus/olderonline/SizedJsonReader.h"

#include <gtest/gtest.h>

#include <string_view>

using platform::Json;

// The reader must give what the parser's own building gives, member order included, and refuse
// what it refuses; one reader reads every text in turn, as a list is read.
TEST(SizedJsonReader, GivesWhatTheParserGives) {
    constexpr std::string_view texts[] = {
        R"({"b":1,"a":[{"value":1,"category":0},{"value":2,"category":3}],"c":{"z":[],"y":{}}})",
        R"({"a":1,"b":2,"a":{"x":[1,2]}})",
        R"({"n":-7,"u":18446744073709551615,"f":1.5e3,"t":true,"f2":false,"z":null})",
        R"({"name":"qu\"ote \\ back \u00e9 \ud83d\ude00 ñ","long key beyond sixteen chars":"x"})",
        R"([[[]],[{}],[1,[2,[3]]],"s"])",
        R"("just a text")",
        "42",
        " {\"a\" : [ 1 , 2 ] } ",
        "",
        "not json",
        R"({"a":1,})",
        R"({"a":1} trailing)",
        R"([1,2)",
        "{\"a\":\"\xff\"}",
        R"({"a":01})",
    };
    SizedJsonReader reader;
    for (const std::string_view text : texts) {
        SCOPED_TRACE(text);
        const auto expected = platform::ParseJson(text);
        const auto read = reader.Read(text);
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*read, *expected);
            EXPECT_EQ(platform::ToJsonText(*read), platform::ToJsonText(*expected));
        }
    }
}
