/*
 * Checks that the in-memory preferences hold one typed value per key: a read of the wrong type
 * falls back to the default, a write replaces value and type, and an import from JSON drops what
 * fits neither type.
 */
#include "platform/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MemoryPreferencesStore, ReadOfTheOtherTypeGivesTheDefault) {
    MemoryPreferencesStore prefs;
    prefs.SetInt("sound", 1);
    prefs.SetString("PlayerName", "Ana");
    EXPECT_EQ(prefs.GetString("sound", "none"), "none");
    EXPECT_EQ(prefs.GetInt("PlayerName", -1), -1);
    EXPECT_EQ(prefs.GetInt("sound"), 1);
    EXPECT_EQ(prefs.GetString("PlayerName"), "Ana");
    EXPECT_EQ(prefs.GetInt("absent", 9), 9);
}

TEST(MemoryPreferencesStore, WritingTheOtherTypeReplacesTheValue) {
    MemoryPreferencesStore prefs;
    prefs.SetInt("k", 1);
    prefs.SetString("k", "one");
    // Both types share one key space, so the number is gone and the default comes back.
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "one");
}

TEST(MemoryPreferencesStore, DeleteKeyAndDeleteAll) {
    MemoryPreferencesStore prefs;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    prefs.DeleteKey("a");
    // Deleting an absent key is allowed and changes nothing.
    prefs.DeleteKey("never");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(MemoryPreferencesStore, JsonFormKeepsOnlyWholeNumbersAndStrings) {
    MemoryPreferencesStore prefs;
    // 4294967296 is 2^32, beyond 32 bits, and true is not taken as 1. The names left out come back
    // in the order of the text.
    const auto skipped = prefs.ReplaceFromJson(Json::parse(
        R"({"i":5,"s":"t","f":1.5,"b":true,"big":4294967296,"n":null,"o":{},"neg":-3})"));
    EXPECT_EQ(prefs.GetInt("i"), 5);
    EXPECT_EQ(prefs.GetInt("neg"), -3);
    EXPECT_EQ(prefs.GetString("s"), "t");
    EXPECT_EQ(skipped, (std::vector<std::string>{"f", "b", "big", "n", "o"}));
    EXPECT_EQ(prefs.ToJson(), Json::parse(R"({"i":5,"neg":-3,"s":"t"})"));
}

}  // namespace
}  // namespace platform
