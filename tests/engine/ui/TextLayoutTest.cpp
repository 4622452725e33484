/*
 * Tests line breaking, alignment, best-fit sizing and UTF-8 stepping, mostly through tables of
 * cases. BreakLines and LayOut take their widths from one shared ApproximateMeasurer, so the
 * expected lines and positions can be worked out by hand from the font size. The UTF tests work on
 * bytes and UTF-16 units and need no measurer.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ApproximateMeasurer.h"
#include "engine/ui/Utf.h"

namespace engine::ui::text {
namespace {

using platform::TextAlignment;

// Every character 10 px wide at size 20 (half the size), lines 24 px apart (1.2 sizes).
ui::ApproximateMeasurer measurer;

struct WrapCase {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtSpacesThenInsideLongWordsNeverPastTheWidth) {
    const WrapCase& c = GetParam();
    const auto lines =
        BreakLines(c.text, platform::FontStyle::Regular, 20, c.width, c.wrap, measurer);
    EXPECT_EQ(lines, c.lines);
    // The width limit binds only when wrapping is on: "no wrap at all" stays one line of 140 px in
    // a width of 30.
    if (c.wrap) {
        for (const std::string& line : lines) {
            EXPECT_LE(measurer.LineWidth(line, platform::FontStyle::Regular, 20), c.width) << line;
        }
    }
}

// At 10 px a character, a width of 75 holds seven, so "one two" stays together and "three" moves
// down. At 40 the word "three" is too wide even alone and is cut into "thre" and "e". The space at
// a break is dropped, a newline breaks with or without wrapping, and empty text still gives one
// empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(WrapCase{"one two three", 130.0f, true, {"one two three"}},
                      WrapCase{"one two three", 75.0f, true, {"one two", "three"}},
                      WrapCase{"one two three", 40.0f, true, {"one", "two", "thre", "e"}},
                      WrapCase{"abcdefgh ij", 30.0f, true, {"abc", "def", "gh", "ij"}},
                      WrapCase{"top\nbottom line", 200.0f, true, {"top", "bottom line"}},
                      WrapCase{"no wrap at all", 30.0f, false, {"no wrap at all"}},
                      WrapCase{"a\n\nb", 30.0f, false, {"a", "", "b"}},
                      WrapCase{"", 50.0f, true, {""}}));

// The expected origin of the single line, with y growing downwards from the top of the box.
struct AlignCase {
    TextAlignment alignment;
    float x;
    float y;
};

class Aligning : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Aligning, PlacesTheBlockAtEachOfNinePositions) {
    Settings settings;
    settings.pixelSize = 20;
    settings.alignment = GetParam().alignment;
    // "abcd" is 40 × 24 in a 100 × 60 box; trailing blanks do not move it.
    for (const char* text : {"abcd", "abcd  "}) {
        SCOPED_TRACE(text);
        const Layout layout = LayOut(text, settings, {100.0f, 60.0f}, measurer);
        ASSERT_EQ(layout.lines.size(), 1U);
        EXPECT_FLOAT_EQ(layout.lines[0].origin.x, GetParam().x);
        EXPECT_FLOAT_EQ(layout.lines[0].origin.y, GetParam().y);
    }
}

// The free space is 100 - 40 = 60 across and 60 - 24 = 36 down. Left and upper use none of it,
// centre and middle use half (30 and 18), right and lower use all.
INSTANTIATE_TEST_SUITE_P(Nine, Aligning,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 0},
                                           AlignCase{TextAlignment::UpperCenter, 30, 0},
                                           AlignCase{TextAlignment::UpperRight, 60, 0},
                                           AlignCase{TextAlignment::MiddleLeft, 0, 18},
                                           AlignCase{TextAlignment::MiddleCenter, 30, 18},
                                           AlignCase{TextAlignment::MiddleRight, 60, 18},
                                           AlignCase{TextAlignment::LowerLeft, 0, 36},
                                           AlignCase{TextAlignment::LowerCenter, 30, 36},
                                           AlignCase{TextAlignment::LowerRight, 60, 36}));

TEST(TextLayout, CentresEveryLineOnItsOwnWidth) {
    Settings settings;
    settings.pixelSize = 20;
    settings.alignment = TextAlignment::UpperCenter;
    // The text is 90 px wide and wraps at 70. "ab" is 20 wide and starts at (70 - 20) / 2 = 25,
    // "abcdef" is 60 wide and starts at 5, one line height of 24 lower.
    const Layout layout = LayOut("ab abcdef", settings, {70.0f, 100.0f}, measurer);
    ASSERT_EQ(layout.lines.size(), 2U);
    EXPECT_FLOAT_EQ(layout.lines[0].origin.x, 25.0f);
    EXPECT_FLOAT_EQ(layout.lines[1].origin.x, 5.0f);
    EXPECT_FLOAT_EQ(layout.lines[1].origin.y, 24.0f);
}

struct FitCase {
    const char* text;
    platform::Size box;
    int maxSize;
    int expected;
};

class BestFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFit, PicksTheLargestSizeWhoseMeasuredLinesFit) {
    const FitCase& c = GetParam();
    Settings settings;
    settings.bestFit = true;
    settings.bestFitMinSize = 4;
    settings.bestFitMaxSize = c.maxSize;
    const Layout layout = LayOut(c.text, settings, c.box, measurer);
    EXPECT_EQ(layout.pixelSize, c.expected);
    // At the minimum size the text may still overflow, so a fit is demanded only above it.
    if (layout.pixelSize > settings.bestFitMinSize) {
        EXPECT_TRUE(layout.fits);
        EXPECT_LE(layout.extent.height, c.box.height + 0.01f);
    }
    // Shows that the chosen size is the largest: with best fit off, one pixel more must not fit.
    // At the maximum this would not hold, as ten characters at 31 px are 155 wide and still fit in
    // 200.
    if (layout.pixelSize > settings.bestFitMinSize && layout.pixelSize < c.maxSize) {
        settings.bestFit = false;
        settings.pixelSize = layout.pixelSize + 1;
        EXPECT_FALSE(LayOut(c.text, settings, c.box, measurer).fits);
    }
}

// For the two words, 21 px fails because two lines would need 50.4 of the 48 px height. The
// alphabet at 4 px has 2 px letters, five to a line, so it needs six lines of 4.8 px in a box 5 px
// high and still gets size 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestFit,
    ::testing::Values(
        // One line of 10 characters in 200 px: 40 fits exactly (width 200, height 48).
        FitCase{"abcdefghij", {200.0f, 100.0f}, 40, 40},
        // The maximum caps it.
        FitCase{"abcdefghij", {200.0f, 100.0f}, 30, 30},
        // Height decides: 1.2 × size ≤ 30.
        FitCase{"ab", {400.0f, 30.0f}, 100, 25},
        // Two words: at 20 px they wrap into two lines of 50 px, 48 px tall.
        FitCase{"abcde fghij", {100.0f, 48.0f}, 60, 20},
        // Nothing fits: the minimum.
        FitCase{"abcdefghijklmnopqrstuvwxyz", {10.0f, 5.0f}, 40, 4}));

// The field units is the UTF-16 length of the whole text; truncated is the longest run of whole
// characters from the start that stays within limit.
struct Utf16Case {
    const char* utf8;
    std::size_t units;
    std::size_t limit;
    const char* truncated;
};

class Utf16 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, CountsAndCutsInUtf16UnitsBetweenCharacters) {
    const Utf16Case& c = GetParam();
    EXPECT_EQ(engine::ui::utf::Utf16Length(c.utf8), c.units);
    EXPECT_EQ(engine::ui::utf::TruncateToUtf16(c.utf8, c.limit), c.truncated);
}

// The euro sign is three bytes but one unit, so a limit of 1 keeps it. With a limit of 2, "a"
// leaves one unit free, too little for the two-unit character after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16,
    ::testing::Values(Utf16Case{"abc", 3, 2, "ab"}, Utf16Case{"ñandú", 5, 4, "ñand"},
                      Utf16Case{"€uro", 4, 1, "€"},
                      // U+1F600 takes two units and is never split.
                      Utf16Case{"a\xF0\x9F\x98\x80", 3, 2, "a"},
                      Utf16Case{"a\xF0\x9F\x98\x80", 3, 3, "a\xF0\x9F\x98\x80"},
                      // A stray continuation byte counts one unit on its own.
                      Utf16Case{"\x80z", 2, 1, "\x80"}, Utf16Case{"", 0, 5, ""}));

TEST(Utf, StepsOverWholeCharacters) {
    // The byte offsets are "a" at 0, "ñ" at 1 and 2, the four-byte character at 3 to 6, and the
    // end at 7.
    const std::string text = "añ\xF0\x9F\x98\x80";
    EXPECT_EQ(engine::ui::utf::NextBoundary(text, 1), 3U);
    EXPECT_EQ(engine::ui::utf::NextBoundary(text, 3), 7U);
    EXPECT_EQ(engine::ui::utf::PreviousBoundary(text, 7), 3U);
    // Offset 2 is in the middle of "ñ", so stepping back lands on its first byte.
    EXPECT_EQ(engine::ui::utf::PreviousBoundary(text, 2), 1U);
    EXPECT_EQ(engine::ui::utf::CharacterCount(text), 3U);
}

}  // namespace
}  // namespace engine::ui::text
