// The seven sound clips, written as "<name>.wav" under the given folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zumbra::artgen {

// Clip names as the sound player loads them ("Sounds/" + name).
const std::vector<std::string>& SoundClipNames();

void WriteSoundCatalogue(const std::filesystem::path& dir);

}  // namespace zumbra::artgen
