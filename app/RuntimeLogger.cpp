/*
 * Adapts the runtime's log to the callback that backends log through, translating each severity on
 * the way.
 */
#include "app/RuntimeLogger.h"

#include <string>

namespace zumbra::app {

namespace {

engine::LogLevel LevelOf(platform::LogSeverity severity) {
    switch (severity) {
        case platform::LogSeverity::Error:
            return engine::LogLevel::Error;
        case platform::LogSeverity::Warning:
            return engine::LogLevel::Warning;
        case platform::LogSeverity::Info:
            return engine::LogLevel::Info;
    }
    // A severity that matches none of the cases is still logged, as Info, rather than dropped.
    return engine::LogLevel::Info;
}

}  // namespace

platform::Logger RuntimeLogger(engine::Runtime& runtime) {
    return [&runtime](platform::LogSeverity severity, std::string_view text) {
        runtime.Log().Write(LevelOf(severity), std::string(text));
    };
}

}  // namespace zumbra::app
