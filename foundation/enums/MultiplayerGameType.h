#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace Marrowgate::Enums {

// The kind of online match the lobby started. The numbers are those the lobby and the
// coordinator agree on; None is also the state between matches.
enum class MultiplayerGameType : int {
    CreateMatch = 0,
    RandomOpponent = 1,
    None = 2,
};

// "CreateMatch", "RandomOpponent" or "None": the analytics parameter names.
[[nodiscard]] constexpr std::string_view MultiplayerGameTypeName(MultiplayerGameType type) {
    switch (type) {
        case MultiplayerGameType::CreateMatch:
            return "CreateMatch";
        case MultiplayerGameType::RandomOpponent:
            return "RandomOpponent";
        case MultiplayerGameType::None:
            break;
    }
    return "None";
}

// The one process-wide match kind, kept in the runtime so that the lobby, the table, the
// connection popup and the online coordinator read and write the same value without knowing
// each other. A runtime that never set it reads None.
struct CurrentMultiplayerGameType {
    MultiplayerGameType value = MultiplayerGameType::None;

    [[nodiscard]] static MultiplayerGameType Get(engine::Runtime& runtime);
    static void Set(engine::Runtime& runtime, MultiplayerGameType type);
};

}  // namespace Marrowgate::Enums
