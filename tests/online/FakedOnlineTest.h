#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/HeadlessRuntime.h"
#include "platform/MemoryPreferencesStore.h"
#include "tests/online/FakeServices.h"

namespace onlinetest {

// A headless device whose game server and cloud services are fakes the test answers, signed in
// as "uMe" and in the game "mGame".
class FakedOnlineTest : public ::testing::Test {
protected:
    FakedOnlineTest() {
        engine::Runtime& runtime = headless.Runtime();
        preferences = &runtime.Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        http = static_cast<FakeHttp*>(
            &runtime.Set<platform::HttpClient>(std::make_unique<FakeHttp>()));
        runtime.AddPlatformPoll([this] { http->Poll(); });
        services = static_cast<FakeCloudServices*>(&runtime.Set<platform::cloud::CloudServices>(
            std::make_unique<FakeCloudServices>(runtime.MainQueue())));
        services->auth->user = platform::cloud::UserInfo{"uMe", "", "", true};
        preferences->SetString("PlayerId", "uMe");
        preferences->SetString("GameId", "mGame");
    }

    backends::headless::HeadlessRuntime headless;
    platform::PreferencesStore* preferences = nullptr;
    FakeHttp* http = nullptr;
    FakeCloudServices* services = nullptr;
};

}  // namespace onlinetest
