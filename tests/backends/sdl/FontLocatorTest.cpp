/*
 * Tests the search for the DejaVu Sans font files, which gives either the paths of the regular and
 * bold faces or a message for the user. Temporary folders stand for an empty, an extra and an
 * incomplete font folder; the last two are filled with copies of the system's fonts, so these
 * tests need the fonts installed.
 */
#include "backends/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include "tests/backends/sdl/SdlTestEnvironment.h"
#include "tests/support/TempFolder.h"

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;

TEST(FontLocator, FindsDejaVuSansInTheSystemFolders) {
    const auto located = LocateDejaVuSans(FontFolders());
    // The streamed std::get runs only when the assertion fails, when the variant does hold the
    // message.
    ASSERT_TRUE(std::holds_alternative<FontFiles>(located)) << std::get<std::string>(located);
    EXPECT_EQ(std::get<FontFiles>(located).regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(std::get<FontFiles>(located).bold.filename(), "DejaVuSans-Bold.ttf");
}

TEST(FontLocator, NamesThePackageAndTheFoldersWhenMissing) {
    const testsupport::TempFolder folder("zumbra-fonts");
    const fs::path& empty = folder.Path();
    // The list is passed directly, not through FontFolders, so the system's folders are not
    // searched.
    const auto located = LocateDejaVuSans({empty});
    ASSERT_TRUE(std::holds_alternative<std::string>(located));
    const std::string& message = std::get<std::string>(located);
    EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    EXPECT_NE(message.find(empty.string()), std::string::npos) << message;
}

TEST(FontLocator, PrefersAnExtraFolderAndItsDejaVuSubfolder) {
    const FontFiles system = testing::SystemFonts();
    const testsupport::TempFolder folder("zumbra-fonts");
    const fs::path& extra = folder.Path();
    fs::create_directories(extra / "truetype" / "dejavu");
    fs::copy_file(system.regular, extra / "truetype" / "dejavu" / "DejaVuSans.ttf");
    fs::copy_file(system.bold, extra / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");

    // The system's folders hold the same fonts, so the path checked below shows which folder won.
    const auto located = LocateDejaVuSans(FontFolders({extra}));
    ASSERT_TRUE(std::holds_alternative<FontFiles>(located));
    EXPECT_EQ(std::get<FontFiles>(located).regular,
              extra / "truetype" / "dejavu" / "DejaVuSans.ttf");
}

TEST(FontLocator, NeedsBothFaces) {
    const FontFiles system = testing::SystemFonts();
    const testsupport::TempFolder folder("zumbra-fonts");
    const fs::path& onlyRegular = folder.Path();
    fs::copy_file(system.regular, onlyRegular / "DejaVuSans.ttf");
    // One face without the other counts as not found and gives the message.
    EXPECT_TRUE(std::holds_alternative<std::string>(LocateDejaVuSans({onlyRegular})));
}

}  // namespace
}  // namespace backends::sdl
