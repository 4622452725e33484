/*
 * These tests measure text with real system fonts through SdlFonts, then run the engine's line
 * breaking and best fit on those measurements. Exact widths depend on the installed font, so the
 * checks compare measurements with each other or with bounds.
 */
#include "backends/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/TextLayout.h"
#include "tests/backends/sdl/SdlTestEnvironment.h"

namespace backends::sdl {
namespace {

using platform::FontStyle;

// The library is declared before the fonts, so it is ready when they are built and still there
// when they are destroyed.
class SdlFontsTest : public ::testing::Test {
protected:
    SdlLibrary library_{SdlLibrary::Core};
    SdlFonts fonts_{testing::SystemFonts()};
};

TEST_F(SdlFontsTest, WidthsAddUpAndGrowWithSizeAndWeight) {
    const float word = fonts_.LineWidth("Zumbra", FontStyle::Regular, 20);
    EXPECT_GT(word, 0.0f);
    EXPECT_FLOAT_EQ(fonts_.LineWidth("", FontStyle::Regular, 20), 0.0f);
    // The second string holds the word twice plus a space, so it must be wider than two words
    // alone.
    EXPECT_GT(fonts_.LineWidth("Zumbra Zumbra", FontStyle::Regular, 20), 2.0f * word);
    // Doubling the size need not double the width exactly, since glyphs are fitted to whole
    // pixels; 1.8 leaves room for that.
    EXPECT_GT(fonts_.LineWidth("Zumbra", FontStyle::Regular, 40), 1.8f * word);
    EXPECT_GT(fonts_.LineWidth("Zumbra", FontStyle::Bold, 20), word);
}

// The second call may be answered from remembered values, and must equal the first. The accented
// letters take several bytes each in UTF-8.
TEST_F(SdlFontsTest, RepeatedMeasuresAgree) {
    const float first = fonts_.LineWidth("Ünïcödé ok", FontStyle::Bold, 17);
    EXPECT_FLOAT_EQ(fonts_.LineWidth("Ünïcödé ok", FontStyle::Bold, 17), first);
}

TEST_F(SdlFontsTest, LineHeightIsAboutTheSize) {
    for (const int size : {8, 14, 30, 64}) {
        SCOPED_TRACE(size);
        const float height = fonts_.LineHeight(FontStyle::Regular, size);
        EXPECT_GE(height, static_cast<float>(size));
        EXPECT_LE(height, 1.5f * static_cast<float>(size));
    }
}

// Layout with the real font: every wrapped line fits the width as SDL_ttf measures it, and best
// fit picks the largest size whose measured lines fit while one size more does not.
TEST_F(SdlFontsTest, WrapAndBestFitHoldAgainstMeasuredSizes) {
    const std::string text = "Minimum of 6 characters is required. Opponent Wants To Rematch";
    for (const float width : {120.0f, 200.0f, 333.0f}) {
        SCOPED_TRACE(width);
        const auto lines =
            engine::ui::text::BreakLines(text, FontStyle::Regular, 18, width, true, fonts_);
        // More than one line proves that wrapping took place at this width; otherwise the width
        // check could pass trivially.
        EXPECT_GT(lines.size(), 1U);
        for (const std::string& line : lines) {
            EXPECT_LE(fonts_.LineWidth(line, FontStyle::Regular, 18), width) << line;
        }
    }
    engine::ui::text::Settings settings;
    settings.style = FontStyle::Bold;
    settings.bestFit = true;
    settings.bestFitMinSize = 6;
    settings.bestFitMaxSize = 120;
    const platform::Size box{300.0f, 90.0f};
    const auto fitted = engine::ui::text::LayOut(text, settings, box, fonts_);
    ASSERT_TRUE(fitted.fits);
    // The chosen size must lie strictly between the limits. This shows that the box decided it,
    // and not the minimum or maximum.
    EXPECT_GT(fitted.pixelSize, 6);
    EXPECT_LT(fitted.pixelSize, 120);
    EXPECT_LE(fitted.extent.height, box.height);
    settings.bestFit = false;
    // One size larger, with best fit off, has to overflow the same box, which proves the chosen
    // size was the largest.
    settings.pixelSize = fitted.pixelSize + 1;
    EXPECT_FALSE(engine::ui::text::LayOut(text, settings, box, fonts_).fits);
}

// With no font to open, the width falls back to 0 and the line height to the requested size, so
// layout still gets usable numbers.
TEST(SdlFontsMissing, AnUnreadableFileMeasuresNothingAndDoesNotCrash) {
    SdlLibrary library{SdlLibrary::Core};
    SdlFonts fonts{{"/nonexistent/a.ttf", "/nonexistent/b.ttf"}};
    EXPECT_EQ(fonts.Font(FontStyle::Regular, 12), nullptr);
    EXPECT_FLOAT_EQ(fonts.LineWidth("text", FontStyle::Regular, 12), 0.0f);
    EXPECT_FLOAT_EQ(fonts.LineHeight(FontStyle::Regular, 12), 12.0f);
}

}  // namespace
}  // namespace backends::sdl
