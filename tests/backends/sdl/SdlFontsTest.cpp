#include "backends/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include "backends/sdl/SdlLibrary.h"
#include "tests/backends/sdl/SdlTestEnvironment.h"

namespace backends::sdl {
namespace {

using platform::FontStyle;

class SdlFontsTest : public ::testing::Test {
protected:
    SdlLibrary library_{SdlLibrary::Core};
    SdlFonts fonts_{testing::SystemFonts()};
};

TEST_F(SdlFontsTest, WidthsAddUpAndGrowWithSizeAndWeight) {
    const float word = fonts_.LineWidth("Zumbra", FontStyle::Regular, 20);
    EXPECT_GT(word, 0.0f);
    EXPECT_FLOAT_EQ(fonts_.LineWidth("", FontStyle::Regular, 20), 0.0f);
    EXPECT_GT(fonts_.LineWidth("Zumbra Zumbra", FontStyle::Regular, 20), 2.0f * word);
    EXPECT_GT(fonts_.LineWidth("Zumbra", FontStyle::Regular, 40), 1.8f * word);
    EXPECT_GT(fonts_.LineWidth("Zumbra", FontStyle::Bold, 20), word);
}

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

TEST(SdlFontsMissing, AnUnreadableFileMeasuresNothingAndDoesNotCrash) {
    SdlLibrary library{SdlLibrary::Core};
    SdlFonts fonts{{"/nonexistent/a.ttf", "/nonexistent/b.ttf"}};
    EXPECT_EQ(fonts.Font(FontStyle::Regular, 12), nullptr);
    EXPECT_FLOAT_EQ(fonts.LineWidth("text", FontStyle::Regular, 12), 0.0f);
    EXPECT_FLOAT_EQ(fonts.LineHeight(FontStyle::Regular, 12), 12.0f);
}

}  // namespace
}  // namespace backends::sdl
