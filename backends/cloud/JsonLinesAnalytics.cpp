/*
 * Turns each recorded event into one line of JSON appended to the file, then keeps the event
 * itself in memory whether or not the write succeeded.
 */
#include "backends/cloud/JsonLinesAnalytics.h"

#include <chrono>
#include <fstream>
#include <utility>

#include "platform/Json.h"

namespace backends::cloud {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, platform::Logger logger)
    : file_(std::move(file)), logger_(std::move(logger)) {}

void JsonLinesAnalytics::Record(platform::cloud::AnalyticsEvent event) {
    if (!file_.empty()) {
        platform::Json params = platform::Json::object();
        for (const auto& parameter : event.parameters) {
            // A parameter name that occurs twice keeps the later value, since the second
            // assignment replaces the first.
            std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
        }
        const platform::Json line{{"name", event.name},
                                  {"params", std::move(params)},
                                  {"ts", std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()}};
        std::ofstream out(file_, std::ios::app);
        out << platform::ToJsonText(line) << '\n';
        // A failed open already leaves the stream in a failed state, so this one check after the
        // write covers both.
        if (!out && !warned_ && logger_) {
            warned_ = true;
            logger_(platform::LogSeverity::Warning,
                    "Analytics events cannot be written to " + file_.string());
        }
    }
    // Moved last, because the code above still reads the name and parameters.
    events_.push_back(std::move(event));
}

}  // namespace backends::cloud
