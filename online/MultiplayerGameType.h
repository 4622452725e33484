#pragma once

#include <string_view>

namespace Marrowgate::Controllers {

// How the current online match came about. The lobby sets it, the table's back button and the
// connection-lost popup read it and reset it to None; joining a listed match leaves it alone.
enum class MultiplayerGameType { CreateMatch = 0, RandomOpponent = 1, None = 2 };

[[nodiscard]] std::string_view MultiplayerGameTypeName(MultiplayerGameType type);

// The process-wide value, one per runtime (the current one); None until set.
[[nodiscard]] MultiplayerGameType CurrentMultiplayerGameType();
void SetMultiplayerGameType(MultiplayerGameType type);

}  // namespace Marrowgate::Controllers
