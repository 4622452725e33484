#pragma once

#include "engine/Runtime.h"
#include "platform/Logger.h"

namespace zumbra::app {

// A backend logger whose lines land in the runtime's log at the matching level. It refers to
// `runtime` without owning it, so the backends given it must go before the runtime does.
[[nodiscard]] platform::Logger RuntimeLogger(engine::Runtime& runtime);

}  // namespace zumbra::app
