/*
 * Turns each logging call into one AnalyticsEvent and hands it to Record, the single point a
 * backend implements. Names and text are copied into owned strings, so the event stays valid after
 * the caller's views are gone.
 */
#include "platform/cloud/Analytics.h"

#include <utility>

namespace platform::cloud {

void Analytics::LogEvent(std::string_view name) {
    Record(AnalyticsEvent{std::string(name), {}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName,
                         AnalyticsValue value) {
    Record(AnalyticsEvent{std::string(name), {{std::string(parameterName), std::move(value)}}});
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    Record(AnalyticsEvent{std::string(name), std::move(parameters)});
}

void Analytics::LogScreenView(std::string_view screenName, std::string_view screenClass) {
    Record(
        AnalyticsEvent{std::string(analytics_names::kScreenView),
                       {{std::string(analytics_names::kScreenName), std::string(screenName)},
                        {std::string(analytics_names::kScreenClass), std::string(screenClass)}}});
}

void Analytics::LogAppOpen() {
    Record(AnalyticsEvent{std::string(analytics_names::kAppOpen), {}});
}

// LogSignUp("email") records the event "sign_up" with one parameter, "method" set to "email"; the
// standard names come from analytics_names.
void Analytics::LogSignUp(std::string_view method) {
    Record(AnalyticsEvent{std::string(analytics_names::kSignUp),
                          {{std::string(analytics_names::kMethod), std::string(method)}}});
}

}  // namespace platform::cloud
