/*
 * Builds the server-backed cloud services from the installation settings and puts them in the
 * runtime's CloudServices entry. The result tells the caller whether online play has cloud
 * services to build on.
 */
#include "app/InstallCloud.h"

#include <memory>

#include "app/RuntimeLogger.h"
#include "backends/cloud/CloudConfig.h"
#include "backends/cloud/ServerCloudServices.h"
#include "backends/desktop/UserFolders.h"
#include "platform/CredentialStore.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/cloud/CloudServices.h"

namespace zumbra::app {

namespace {

// The profile folder wins over the user's data folder; the path is empty when neither is known.
std::filesystem::path AnalyticsFile(const AppOptions& options) {
    if (!options.profileDir.empty()) {
        return options.profileDir / "analytics.jsonl";
    }
    if (auto folders = backends::desktop::UserFolders::FromEnvironment()) {
        return folders->data / "analytics.jsonl";
    }
    return {};
}

}  // namespace

bool InstallCloud(engine::Runtime& runtime, const AppOptions& options,
                  const platform::Json& settings) {
    const auto config = backends::cloud::CloudConfig::FromSettings(settings);
    auto* http = runtime.Find<platform::HttpClient>();
    // Both are checked before anything is changed, so on false the runtime keeps the services it
    // had.
    if (!config || !http) {
        return false;
    }
    backends::cloud::ServerCloudServices::Options cloud;
    cloud.config = *config;
    cloud.analyticsFile = AnalyticsFile(options);
    cloud.logger = RuntimeLogger(runtime);
    // The HTTP client is passed as a reference, hence the check above; the credential store goes
    // in as a pointer, which may be null.
    runtime.Set<platform::cloud::CloudServices>(
        std::make_unique<backends::cloud::ServerCloudServices>(
            runtime.MainQueue(), *http, runtime.Find<platform::CredentialStore>(),
            std::move(cloud)));
    return true;
}

}  // namespace zumbra::app
