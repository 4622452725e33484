/*
 * Keeps the current match type in a value held by the runtime and gives its name as text. Reading
 * copes with a runtime or value that is not there, while writing goes straight to the current
 * runtime.
 */
#include "online/MultiplayerGameType.h"

#include "engine/Runtime.h"

namespace Marrowgate::Controllers {

namespace {

struct MultiplayerGameTypeValue {
    MultiplayerGameType value = MultiplayerGameType::None;
};

}  // namespace

std::string_view MultiplayerGameTypeName(MultiplayerGameType type) {
    switch (type) {
        case MultiplayerGameType::CreateMatch:
            return "CreateMatch";
        case MultiplayerGameType::RandomOpponent:
            return "RandomOpponent";
        case MultiplayerGameType::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "None";
}

MultiplayerGameType CurrentMultiplayerGameType() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    // Find may give null, which reads as None just like a missing runtime.
    const auto* kept = runtime == nullptr ? nullptr : runtime->Find<MultiplayerGameTypeValue>();
    return kept == nullptr ? MultiplayerGameType::None : kept->value;
}

void SetMultiplayerGameType(MultiplayerGameType type) {
    engine::Runtime::Current().Get<MultiplayerGameTypeValue>().value = type;
}

}  // namespace Marrowgate::Controllers
