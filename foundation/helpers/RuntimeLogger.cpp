/*
 * Bridges spdlog to the engine's log. A logger built here has one sink, which translates each
 * record's level and writes its text to the LogSink given by the caller.
 */
#include "foundation/helpers/RuntimeLogger.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <utility>

#include "engine/LogSink.h"

namespace Marrowgate::Helpers {

namespace {

// Folds spdlog's levels into four: trace counts as Debug, and a level not listed, such as err or
// critical, becomes Error.
engine::LogLevel LevelOf(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return engine::LogLevel::Debug;
        case spdlog::level::info:
            return engine::LogLevel::Info;
        case spdlog::level::warn:
            return engine::LogLevel::Warning;
        default:
            return engine::LogLevel::Error;
    }
}

// Main thread only, like the log it writes to, so no lock of its own.
class RuntimeSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit RuntimeSink(engine::LogSink& target) : sink_(&target) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // Only the bare payload is passed on, so the logger's name and spdlog's pattern do not
        // show in the line. The payload is a view, hence the copy into a string.
        sink_->Write(LevelOf(message.level),
                     std::string(message.payload.data(), message.payload.size()));
    }
    void flush_() override {}

private:
    engine::LogSink* sink_;
};

}  // namespace

std::shared_ptr<spdlog::logger> MakeRuntimeLogger(engine::LogSink& sink, std::string name) {
    auto logger =
        std::make_shared<spdlog::logger>(std::move(name), std::make_shared<RuntimeSink>(sink));
    // spdlog loggers start at info, so without this trace and debug records would be dropped
    // before they reach the sink.
    logger->set_level(spdlog::level::trace);
    return logger;
}

}  // namespace Marrowgate::Helpers
