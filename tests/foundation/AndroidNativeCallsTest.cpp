/*
 * Checks when AndroidNativeCalls::StaticCall returns the device's answer and when the caller's
 * default. Each case gets its own runtime with a fake device that knows two named answers. The
 * default is expected off Android, for an unknown name, for an answer of another type, and when no
 * device services are installed.
 */
#include "foundation/helpers/AndroidNativeCalls.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"

#include <memory>

#include "FakeDeviceServices.h"
#include "engine/Runtime.h"

namespace {

using Marrowgate::Helpers::AndroidNativeCalls;

TEST(AndroidNativeCalls, AnswersNamedQueriesOnAndroidAndTheDefaultOtherwise) {
    struct Case {
        const char* what;
        platform::PlatformKind platform;
        const char* method;
        int expected;
    };
    const Case cases[] = {
        {"known name on Android", platform::PlatformKind::Android, "platformLevel", 33},
        {"unknown name", platform::PlatformKind::Android, "getSecretKey", -1},
        {"answer of another type", platform::PlatformKind::Android, "nightMode", -1},
        {"not Android", platform::PlatformKind::Desktop, "platformLevel", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backends::headless::HeadlessRuntime runtime;
        auto device = std::make_unique<zumbra::testing::FakeDeviceServices>();
        device->platform = c.platform;
        // The bool answer must not be converted: asked for as an int it gives -1, not 1. The
        // Desktop device knows platformLevel as well, so only its platform explains the default.
        device->nativeAnswers = {{"platformLevel", 33}, {"nightMode", true}};
        runtime->Set<platform::DeviceServices>(std::move(device));
        EXPECT_EQ(AndroidNativeCalls::StaticCall<int>(c.method, -1, "android.os.Build$VERSION"),
                  c.expected);
    }
}

TEST(AndroidNativeCalls, GivesTheDefaultWithoutDeviceServices) {
    backends::headless::HeadlessRuntime runtime;
    EXPECT_EQ(AndroidNativeCalls::StaticCall<std::string>("systemLanguage", "none", "x"), "none");
}

}  // namespace
