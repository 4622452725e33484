#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"

namespace Marrowgate::EventManagement {

// Kept apart from the bus itself so that the bus links without a runtime.
EventManager& EventManager::Instance() {
    return engine::Runtime::Current().Get<EventManager>();
}

}  // namespace Marrowgate::EventManagement
