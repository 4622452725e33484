#pragma once

#include <cstdint>

namespace platform::cloud {

// Names one added notification handler, for removing it again. Never 0 for a handler that was
// added; removing 0 or an id already removed does nothing.
using ListenerId = std::uint64_t;

}  // namespace platform::cloud
