#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::cloud {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Standard event and parameter names of the analytics service.
namespace analytics_names {
inline constexpr std::string_view kScreenView = "screen_view";
inline constexpr std::string_view kScreenName = "screen_name";
inline constexpr std::string_view kScreenClass = "screen_class";
inline constexpr std::string_view kAppOpen = "app_open";
inline constexpr std::string_view kSignUp = "sign_up";
inline constexpr std::string_view kMethod = "method";
}  // namespace analytics_names

// Usage analytics. Events are recorded in call order and sent in the background; a call never
// waits and never fails visibly. Main thread only.
class Analytics {
public:
    Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    virtual ~Analytics() = default;

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, AnalyticsValue value);
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    void LogScreenView(std::string_view screenName, std::string_view screenClass);
    void LogAppOpen();
    void LogSignUp(std::string_view method);

protected:
    // Every Log... call arrives here, with its standard name for the standard events.
    virtual void Record(AnalyticsEvent event) = 0;
};

}  // namespace platform::cloud
