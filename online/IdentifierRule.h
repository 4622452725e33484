#pragma once

#include <string_view>

namespace Marrowgate::Controllers {

// User, match and message identifiers from the game server or the inbox go into request paths
// unchanged, so only plain ones are taken: 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
// Anything else could rewrite the request it is put into.
[[nodiscard]] bool IsValidIdentifier(std::string_view identifier);

}  // namespace Marrowgate::Controllers
