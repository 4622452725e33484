/*
 * Makes a uniquely named directory under the system's temporary folder and removes it with its
 * contents when the object goes.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace backends::desktop::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zumbra-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real path only after
    // this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace backends::desktop::testing
