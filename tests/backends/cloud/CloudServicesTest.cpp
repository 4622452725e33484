/*
 * Covers what surrounds accounts and database: reading the configuration, the dependency check,
 * app options, push tokens, analytics and the choice of services at installation. The
 * configuration tests work on JSON alone. The service tests drive a Device against an in-process
 * server, and the installation tests look at which type of CloudServices a runtime holds after
 * InstallCloud().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/InstallCloud.h"
#include "backends/desktop/CurlHttpClient.h"
#include "platform/cloud/OfflineCloudServices.h"
#include "tests/backends/cloud/CloudTestKit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/server/InProcessServer.h"

namespace backends::cloud::testing {
namespace {

using platform::cloud::DependencyStatus;

// Wraps a cloud block in otherwise ordinary settings, so a refusal can be put down to that block.
platform::Json Settings(const platform::Json& cloud) {
    return platform::Json{{"server", {{"baseUrl", "http://127.0.0.1:1/game/"}}}, {"cloud", cloud}};
}

TEST(CloudConfig, NeedsTheAccountServiceTheDatabaseAndTheAppId) {
    const platform::Json full{{"projectId", "p"},
                              {"appId", "a"},
                              {"authUrl", "http://127.0.0.1:8080/auth/v1"},
                              {"databaseUrl", "http://127.0.0.1:8080/db/v1/"}};
    const auto config = CloudConfig::FromSettings(Settings(full));
    ASSERT_TRUE(config);
    // The address was given without a final slash and gets one, while the database address already
    // had it. The health address keeps scheme, host and port but replaces the path "/auth/v1/"
    // with "/health".
    EXPECT_EQ(config->authUrl, "http://127.0.0.1:8080/auth/v1/");
    EXPECT_EQ(config->HealthUrl(), "http://127.0.0.1:8080/health");

    // The project id is left out of this list because it is optional: the addresses accepted in
    // the next test come without one.
    for (const char* key : {"appId", "authUrl", "databaseUrl"}) {
        SCOPED_TRACE(key);
        platform::Json partial = full;
        partial.erase(key);
        EXPECT_FALSE(CloudConfig::FromSettings(Settings(partial)));
        // Puts the key back with an unusable value, an empty app id or a file address, which must
        // be refused just like a missing key. The string_view makes this a comparison of text and
        // not of pointers.
        partial[key] = std::string_view(key) == "appId" ? "" : "file:///etc/passwd";
        EXPECT_FALSE(CloudConfig::FromSettings(Settings(partial)));
    }
    EXPECT_FALSE(CloudConfig::FromSettings(platform::Json{{"server", platform::Json::object()}}));
}

TEST(CloudConfig, PlainHttpOnlyToThisMachine) {
    // Plain http is accepted when the host is exactly a loopback name or address.
    // "127.0.0.1.example.com" merely begins like one and is refused, so a prefix test on the host
    // would not do.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/auth/v1/", true},
        {"http://localhost/auth/v1/", true},
        {"http://[::1]:9/auth/v1/", true},
        {"https://cloud.example.com/auth/v1/", true},
        {"http://cloud.example.com/auth/v1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com:80/", false},
    };
    for (const auto& [url, taken] : cases) {
        SCOPED_TRACE(url);
        // The same address serves both services, so each case tries them together.
        const platform::Json cloud{{"appId", "a"}, {"authUrl", url}, {"databaseUrl", url}};
        EXPECT_EQ(CloudConfig::FromSettings(Settings(cloud)).has_value(), taken);
    }
}

TEST(CloudServices, DependencyCheckAsksTheServiceHealth) {
    // Held by pointer, but it is Stop() that ends the service; the object itself lives on to the
    // end of the test.
    auto server = std::make_unique<testsupport::InProcessServer>();
    Device device(server->Port());
    EXPECT_EQ(device.Check(), DependencyStatus::Available);
    EXPECT_TRUE(device.Auth().Initialised());

    server->Stop();
    // The earlier success must not be remembered: each check has to ask the service again.
    EXPECT_EQ(device.Check(), DependencyStatus::UnavailableOther);
}

TEST(CloudServices, AppOptionsComeFromTheInstallationAndNoSecondaryAppWithoutKeys) {
    testsupport::InProcessServer server;
    Device device(server.Port());
    const auto options = device.Services().DefaultAppOptions();
    EXPECT_EQ(options.appId, "zumbra-test-app");
    EXPECT_EQ(options.projectId, "zumbra-test");
    // Compared with ConfigFor() because the port differs from server to server.
    EXPECT_EQ(options.databaseUrl, ConfigFor(server.Port()).databaseUrl);
    EXPECT_TRUE(options.apiKey.empty());
    // The options carry no API key, and without one a second app is refused with a null pointer
    // instead of a fault.
    EXPECT_EQ(device.Services().CreateAuth(options, "Secondary"), nullptr);
}

TEST(CloudServices, PushTokenIsMadeOncePerInstallAndReportedLater) {
    testsupport::InProcessServer server;
    // Stands for the installation: it is the one thing the test hands from the first device to the
    // next.
    auto credentials = std::make_shared<InspectableCredentialStore>();
    std::string first;
    {
        Device device(server.Port(), credentials);
        device.Services().PushMessaging()->AddTokenReceivedListener(
            [&](const std::string& token) { first = token; });
        // The token must not be delivered inside the call that adds the listener; it arrives with
        // a later pump.
        EXPECT_TRUE(first.empty());
        ASSERT_TRUE(device.Pump([&] { return !first.empty(); }));
        auto subscribe = device.Services().PushMessaging()->SubscribeAsync("zumbra");
        auto permission = device.Services().PushMessaging()->RequestPermissionAsync();
        ASSERT_TRUE(device.Await(subscribe));
        ASSERT_TRUE(device.Await(permission));
        EXPECT_TRUE(subscribe.IsCompletedSuccessfully());
        EXPECT_TRUE(permission.IsCompletedSuccessfully());
        EXPECT_TRUE(device.Services().LocalPush()->Topics().contains("zumbra"));
    }
    EXPECT_EQ(first.size(), 64U);

    std::string again;
    Device sameInstall(server.Port(), credentials);
    sameInstall.Services().PushMessaging()->AddTokenReceivedListener(
        [&](const std::string& token) { again = token; });
    ASSERT_TRUE(sameInstall.Pump([&] { return !again.empty(); }));
    // The same store gives the same token, so the token is kept there and not made anew at each
    // start.
    EXPECT_EQ(again, first);

    std::string other;
    // Without a store argument the device gets a new, empty one, which makes it another
    // installation with a token of its own.
    Device otherInstall(server.Port());
    otherInstall.Services().PushMessaging()->AddTokenReceivedListener(
        [&](const std::string& token) { other = token; });
    ASSERT_TRUE(otherInstall.Pump([&] { return !other.empty(); }));
    EXPECT_NE(other, first);
}

TEST(CloudServices, AnalyticsKeepsTheEventsInCallOrderAsJsonLines) {
    testsupport::InProcessServer server;
    Device device(server.Port());
    auto& analytics = *device.Services().UsageAnalytics();
    analytics.LogAppOpen();
    analytics.LogEvent("Multiplayer", "RandomOpponent", std::string("Started"));
    analytics.LogEvent("Level", {{"round", std::int64_t{3}}, {"share", 0.5}});
    analytics.LogSignUp("password");

    std::vector<std::string> names;
    // The recorder gives the events in memory; the file below has to tell the same story.
    for (const auto& event : device.Services().Recorder()->Events()) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"app_open", "Multiplayer", "Level", "sign_up"}));

    // Read while the device is still alive, so the lines must have reached the file without
    // waiting for a shutdown.
    std::ifstream file(device.AnalyticsFile());
    std::vector<platform::Json> lines;
    for (std::string line; std::getline(file, line);) {
        // A line that does not parse becomes a null value instead of being skipped, so it still
        // counts and the indexes stay in step with the calls.
        lines.push_back(platform::ParseJson(line).value_or(platform::Json()));
    }
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[1]["name"], "Multiplayer");
    // The form with three arguments turns the second into the parameter name and the third into
    // its value.
    EXPECT_EQ(lines[1]["params"], platform::Json({{"RandomOpponent", "Started"}}));
    // Numbers have to stay numbers in the file: 3 and 0.5, not quoted text.
    EXPECT_EQ(lines[2]["params"], platform::Json({{"round", 3}, {"share", 0.5}}));
    EXPECT_TRUE(lines[3]["ts"].is_number_integer());
}

class InstallCloudTest : public ::testing::Test {
protected:
    // Fills the runtime as at start-up, with the offline services already in place. The tests can
    // then tell a replacement from services that were left alone.
    InstallCloudTest() {
        options_.profileDir = dir_.Path();
        runtime_.Set<platform::HttpClient>(std::make_unique<backends::desktop::CurlHttpClient>());
        runtime_.Set<platform::CredentialStore>(std::make_unique<InspectableCredentialStore>());
        runtime_.Set<platform::cloud::CloudServices>(
            std::make_unique<platform::cloud::OfflineCloudServices>(runtime_.MainQueue()));
    }
    // Looks the services up anew at each call, because InstallCloud() may have replaced the
    // earlier object.
    platform::cloud::CloudServices* Installed() {
        return runtime_.Find<platform::cloud::CloudServices>();
    }

    // Declared first and so destroyed last: the folder outlives the runtime, whose services may
    // keep files in it.
    testsupport::TempFolder dir_{"zumbra-install-cloud"};
    zumbra::app::AppOptions options_;
    engine::Runtime runtime_;
};

TEST_F(InstallCloudTest, SettingsNamingTheServiceInstallTheServerBackedServices) {
    const platform::Json settings = Settings({{"appId", "a"},
                                              {"authUrl", "http://127.0.0.1:8080/auth/v1/"},
                                              {"databaseUrl", "http://127.0.0.1:8080/db/v1/"}});
    // Nothing is started on port 8080 by this test, so the installation has to succeed without an
    // answer from the service.
    EXPECT_TRUE(zumbra::app::InstallCloud(runtime_, options_, settings));
    EXPECT_NE(dynamic_cast<ServerCloudServices*>(Installed()), nullptr);
}

TEST_F(InstallCloudTest, SettingsWithoutTheServiceKeepTheOfflineServices) {
    // A project id alone does not name a service, so the result is false and the offline services
    // stay.
    EXPECT_FALSE(zumbra::app::InstallCloud(runtime_, options_, Settings({{"projectId", "p"}})));
    EXPECT_NE(dynamic_cast<platform::cloud::OfflineCloudServices*>(Installed()), nullptr);

    // The same must hold for settings without any cloud block.
    EXPECT_FALSE(zumbra::app::InstallCloud(runtime_, options_, platform::Json::object()));
    EXPECT_NE(dynamic_cast<platform::cloud::OfflineCloudServices*>(Installed()), nullptr);
}

}  // namespace
}  // namespace backends::cloud::testing
