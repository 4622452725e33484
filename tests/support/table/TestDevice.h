/*
 * Answers platform calls with fixed values, except for the language and the platform, which are
 * read from two public fields at each call, so a test may change them at any time and the next
 * query sees the change.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DeviceServices.h"

namespace testsupport {

// An Android phone in English unless a test says otherwise; links open and nothing blocks.
class TestDevice final : public platform::DeviceServices {
public:
    std::string language = "English";
    platform::PlatformKind platform = platform::PlatformKind::Android;

    std::string SystemLanguage() const override { return language; }
    platform::PlatformKind Platform() const override { return platform; }
    int PlatformLevel() const override { return 33; }
    bool NightMode() const override { return false; }
    std::string BuildVersion() const override { return "3.0.0"; }
    // Every native query gets the same empty answer, whatever its name.
    std::optional<platform::NativeValue> NativeQuery(std::string_view) const override {
        return std::nullopt;
    }
    bool OpenLink(std::string_view) override { return true; }
    void ShareText(std::string_view, std::string_view) override {}
    void BlockMainThread(std::chrono::milliseconds) override {}
};

}  // namespace testsupport
