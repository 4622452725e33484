#pragma once

#include <string>

#include "server/Crypto.h"

namespace zumbra::server {

// The server's secret material, generated at first start; nothing secret is built in.
struct KeyMaterial {
    KeyBytes tokenPepper{};
};

// Reads the key file, or creates it with mode 0600 when missing. Throws with a clear message on
// a file that is unreadable, malformed or readable by group or others. An empty path gives fresh
// keys kept in memory only.
KeyMaterial LoadOrCreateKeyMaterial(const std::string& path);

}  // namespace zumbra::server
