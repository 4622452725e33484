/*
 * Answers device queries from public fields, so a test assigns a value and the next call returns
 * it. The platform level and night mode are fixed, and the calls that would act on a real device
 * do nothing.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DeviceServices.h"

namespace zumbra::testing {

// Device services whose answers a test sets.
class FakeDeviceServices final : public platform::DeviceServices {
public:
    std::string language = "English";
    platform::PlatformKind platform = platform::PlatformKind::Android;
    std::string buildVersion = "3.0.0";
    // The transparent comparison lets NativeQuery look up a string_view without first building a
    // string.
    std::map<std::string, platform::NativeValue, std::less<>> nativeAnswers;

    [[nodiscard]] std::string SystemLanguage() const override { return language; }
    [[nodiscard]] platform::PlatformKind Platform() const override { return platform; }
    [[nodiscard]] int PlatformLevel() const override { return 33; }
    [[nodiscard]] bool NightMode() const override { return false; }
    [[nodiscard]] std::string BuildVersion() const override { return buildVersion; }
    [[nodiscard]] std::optional<platform::NativeValue> NativeQuery(
        std::string_view name) const override {
        // A name the test has not set gives an empty optional, which stays distinct from a stored
        // value.
        auto found = nativeAnswers.find(name);
        if (found == nativeAnswers.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    bool OpenLink(std::string_view) override { return true; }
    void ShareText(std::string_view, std::string_view) override {}
    // Returns at once, so code under test that blocks the main thread costs a test no time.
    void BlockMainThread(std::chrono::milliseconds) override {}
};

}  // namespace zumbra::testing
