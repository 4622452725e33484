/*
 * Reads and writes the match kind held in the runtime.
 */
#include "foundation/enums/MultiplayerGameType.h"

#include "engine/Runtime.h"

namespace Marrowgate::Enums {

MultiplayerGameType CurrentMultiplayerGameType::Get(engine::Runtime& runtime) {
    const auto* current = runtime.Find<CurrentMultiplayerGameType>();
    // Find may return null, so reading before any Set falls back to None.
    return current == nullptr ? MultiplayerGameType::None : current->value;
}

void CurrentMultiplayerGameType::Set(engine::Runtime& runtime, MultiplayerGameType type) {
    runtime.Get<CurrentMultiplayerGameType>().value = type;
}

}  // namespace Marrowgate::Enums
