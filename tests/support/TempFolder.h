#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

// A fresh folder of its own under the system's temporary folder, made with mkdtemp and removed
// with everything in it when the object goes. No two, in one run or in runs side by side, are
// ever the same folder, so tests never share or delete each other's files.
class TempFolder {
public:
    // `prefix` names the folder for a person looking at the temporary folder: "<prefix>-XXXXXX".
    explicit TempFolder(std::string_view prefix = "zumbra-test");
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& entry) const {
        return path_ / entry;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
