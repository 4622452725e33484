#include "server/NameRules.h"

#include <gtest/gtest.h>

namespace zumbra::server {
namespace {

TEST(NameRules, TrimsAndFoldsCaseForTheKey) {
    NameRules rules;
    const auto name = rules.Normalize("  \xC3\x89lodie Ma ");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "\xC3\x89lodie Ma");
    EXPECT_EQ(name->key, "\xC3\xA9lodie ma");
    EXPECT_EQ(rules.Normalize("ANA")->key, rules.Normalize("ana")->key);
}

TEST(NameRules, RefusesEmptyLongControlAndBidiNames) {
    NameRules rules;
    const char* refused[] = {
        "",
        "   ",
        "abcdefghijklmnopqrstu",
        "a\tb",
        "a\nb",
        "a\x7F",
        "a\xE2\x80\xAE"
        "b",  // right-to-left override
        "a\xE2\x81\xA6"
        "b",  // left-to-right isolate
        "\xFF",
    };
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rules.Normalize(name));
    }
    EXPECT_TRUE(rules.Normalize("abcdefghijklmnopqrst"));
    EXPECT_TRUE(
        rules.Normalize("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
}

}  // namespace
}  // namespace zumbra::server
