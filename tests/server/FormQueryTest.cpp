/*
 * Pins down how form text is decoded and how a query is split into keys and values, where one
 * malformed escape fails the whole result instead of leaving it partly filled.
 */
#include "server/FormQuery.h"

#include <gtest/gtest.h>

namespace zumbra::server {
namespace {

struct DecodeCase {
    const char* encoded;
    // No value means refusal, which is distinct from an empty string decoded with success.
    std::optional<std::string> decoded;
};

TEST(DecodeFormValue, DecodesFormEncodingAndRefusesBrokenEscapes) {
    const DecodeCase cases[] = {
        {"c12%2Cc3", "c12,c3"},
        {"Ana+Mar%C3%ADa",
         "Ana Mar\xC3\xAD"
         "a"},
        {"%26%7E%27", "&~'"},
        {"a-_.!*()", "a-_.!*()"},
        {"%c3%a9", "\xC3\xA9"},
        {"", ""},
        {"%", std::nullopt},
        {"%2", std::nullopt},
        {"%zz", std::nullopt},
        {"ab%G1", std::nullopt},
        {"%C3", std::nullopt},        // truncated UTF-8
        {"%C0%AF", std::nullopt},     // overlong
        {"%ED%A0%80", std::nullopt},  // surrogate
        {"%FF", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(DecodeFormValue(c.encoded), c.decoded);
    }
}

TEST(FormQuery, KeepsFirstOfRepeatedKeysAndReadsEmptyValues) {
    // A bare flag counts as present, and u1 wins over the later u2.
    const auto query = FormQuery::Parse("playerId=u1&matchId=&playerId=u2&flag");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->ValueOr("playerId"), "u1");
    ASSERT_TRUE(query->Has("matchId"));
    EXPECT_EQ(*query->Find("matchId"), "");
    EXPECT_TRUE(query->Has("flag"));
    EXPECT_FALSE(query->Has("absent"));
}

TEST(FormQuery, FailsWholeOnOneBrokenPair) {
    // %4 has only one hex digit, so the sound pair a=1 is lost too.
    EXPECT_FALSE(FormQuery::Parse("a=1&b=%4"));
    EXPECT_TRUE(FormQuery::Parse(""));
}

}  // namespace
}  // namespace zumbra::server
