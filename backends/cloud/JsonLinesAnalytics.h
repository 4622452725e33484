#pragma once

#include <filesystem>
#include <vector>

#include "platform/Logger.h"
#include "platform/cloud/Analytics.h"

namespace backends::cloud {

// Analytics kept on the device: every event in call order, in memory and, when a file is given,
// appended to it as one JSON object per line: {"name":...,"params":{...},"ts":<ms since epoch>}.
// A file that cannot be written costs one warning and the events stay in memory. Main thread
// only.
class JsonLinesAnalytics final : public platform::cloud::Analytics {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file = {}, platform::Logger logger = {});

    [[nodiscard]] const std::vector<platform::cloud::AnalyticsEvent>& Events() const {
        return events_;
    }

protected:
    void Record(platform::cloud::AnalyticsEvent event) override;

private:
    std::filesystem::path file_;
    platform::Logger logger_;
    bool warned_ = false;
    std::vector<platform::cloud::AnalyticsEvent> events_;
};

}  // namespace backends::cloud
