#pragma once

#include <memory>
#include <string>

namespace engine {
class LogSink;
}
namespace spdlog {
class logger;
}

namespace Marrowgate::Helpers {

// An spdlog logger whose lines land in a runtime's log, for the parts of the foundation that log
// through spdlog. The logger refers to `sink` without owning it: drop the logger before the
// runtime goes (components do, since the runtime destroys its objects first).
[[nodiscard]] std::shared_ptr<spdlog::logger> MakeRuntimeLogger(engine::LogSink& sink,
                                                                std::string name);

}  // namespace Marrowgate::Helpers
