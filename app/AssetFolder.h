#pragma once

#include <filesystem>

namespace zumbra::app {

// Where the generated assets are when no --assets names them, found from the running executable
// so that no build folder is baked into it: "assets" beside it, the build tree's "../assets"
// (build/<preset>/app/zumbra), or an installed prefix's "../share/zumbra/assets" (bin/zumbra).
// The first of these that exists; empty when none does.
[[nodiscard]] std::filesystem::path DefaultAssetFolder();

// The same search from a given executable path (for tests).
[[nodiscard]] std::filesystem::path AssetFolderBeside(const std::filesystem::path& executable);

}  // namespace zumbra::app
