/*
 * Finds the generated assets by testing a few folders around the running executable, whose path
 * comes from the /proc/self/exe link.
 */
#include "app/AssetFolder.h"

#include <system_error>

namespace zumbra::app {

std::filesystem::path AssetFolderBeside(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    for (const auto& candidate : {folder / "assets", folder.parent_path() / "assets",
                                  folder.parent_path() / "share" / "zumbra" / "assets"}) {
        // With an error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        std::error_code error;
        // A candidate counts only if it holds an "atlases" folder.
        if (std::filesystem::is_directory(candidate / "atlases", error)) {
            return candidate.lexically_normal();
        }
    }
    return {};
}

std::filesystem::path DefaultAssetFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return AssetFolderBeside(executable);
}

}  // namespace zumbra::app
