/*
 * Passes raw UTF-8 names to Normalize and checks both outcomes: a text together with a key that is
 * equal for names differing only in case, or nothing when the name is refused. Each test builds
 * its own rules, so no state is shared.
 */
#include "server/NameRules.h"

#include <gtest/gtest.h>

namespace zumbra::server {
namespace {

TEST(NameRules, TrimsAndFoldsCaseForTheKey) {
    NameRules rules;
    // É is C3 89 and é is C3 A9: the text keeps the capital and the key holds the small letter, so
    // folding reaches beyond ASCII.
    const auto name = rules.Normalize("  \xC3\x89lodie Ma ");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "\xC3\x89lodie Ma");
    EXPECT_EQ(name->key, "\xC3\xA9lodie ma");
    EXPECT_EQ(rules.Normalize("ANA")->key, rules.Normalize("ana")->key);
}

TEST(NameRules, RefusesEmptyLongControlAndBidiNames) {
    NameRules rules;
    // The long entry has 21 letters, one more than the name accepted below. Where a b follows a
    // hex escape the literal is split, or the b would be read as another hex digit.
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
    // Twenty letters of two bytes each are 40 bytes, so the limit counts characters, not bytes.
    EXPECT_TRUE(
        rules.Normalize("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
}

TEST(NameRules, RefusesInvisibleCharactersInsideAName) {
    NameRules rules;
    const char* refused[] = {
        "A\xE2\x80\x8B"
        "na",  // zero-width space
        "A\xE2\x80\x8D"
        "na",  // zero-width joiner
        "A\xC2\xAD"
        "na",  // soft hyphen
        "A\xEF\xBB\xBF"
        "na",            // zero-width no-break space
        "\xE3\x85\xA4",  // Hangul filler
    };
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rules.Normalize(name));
    }
}

TEST(NameRules, LettersWithCombiningAccentsAreTheComposedName) {
    NameRules rules;
    const auto decomposed = rules.Normalize("A\xCC\x81na");  // A + combining acute
    const auto composed = rules.Normalize("\xC3\x81na");     // precomposed A acute
    ASSERT_TRUE(decomposed && composed);
    EXPECT_EQ(decomposed->text, composed->text);
    EXPECT_EQ(decomposed->key, composed->key);
}

}  // namespace
}  // namespace zumbra::server
