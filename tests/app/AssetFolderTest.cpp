/*
 * Checks where AssetFolderBeside finds the assets for a given executable path. Each case builds
 * real folders under a temporary prefix; the executable itself is never created, only its parent
 * folder.
 */
#include "app/AssetFolder.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace zumbra::app {
namespace {

// Where the executable sits and where its assets are, relative to one prefix.
struct Layout {
    const char* name;
    const char* executable;
    const char* assets;  // null: none made
};

TEST(AssetFolder, IsFoundFromTheExecutableInTheBuildTreeAnInstalledPrefixOrBesideIt) {
    const Layout layouts[] = {
        {"build tree", "build/release/app/zumbra", "build/release/assets"},
        {"installed prefix", "usr/bin/zumbra", "usr/share/zumbra/assets"},
        {"beside", "portable/zumbra", "portable/assets"},
        {"none", "lonely/bin/zumbra", nullptr},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A fresh prefix for each layout keeps the folders of one case from being found by the
        // next.
        testsupport::TempFolder prefix;
        const auto executable = prefix.Path() / layout.executable;
        std::filesystem::create_directories(executable.parent_path());
        // Stays empty for the layout without assets, so the same comparison then expects an empty
        // path.
        std::filesystem::path expected;
        if (layout.assets != nullptr) {
            expected = prefix.Path() / layout.assets;
            std::filesystem::create_directories(expected / "atlases");
        }
        EXPECT_EQ(AssetFolderBeside(executable), expected);
    }
}

// The folder stands where the build tree layout has it, one level above the executable's own
// folder, so only the missing atlases subfolder can cause the empty answer.
TEST(AssetFolder, AFolderWithoutAtlasesIsNotTakenForTheAssets) {
    testsupport::TempFolder prefix;
    std::filesystem::create_directories(prefix.Path() / "app");
    std::filesystem::create_directories(prefix.Path() / "assets" / "artgen");
    EXPECT_EQ(AssetFolderBeside(prefix.Path() / "app" / "zumbra"), std::filesystem::path());
}

}  // namespace
}  // namespace zumbra::app
