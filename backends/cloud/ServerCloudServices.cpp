/*
 * Builds the accounts, database, messaging and analytics once, over one queue, HTTP client and
 * credential store, and hands out shared pointers to them. The accounts start uninitialised: a
 * healthy answer to the dependency check initialises them. Accounts created later for another app
 * name copy that state at their creation.
 */
#include "backends/cloud/ServerCloudServices.h"

#include <utility>

#include "backends/cloud/ServiceCall.h"
#include "platform/Json.h"

namespace backends::cloud {

using platform::cloud::DependencyStatus;

ServerCloudServices::ServerCloudServices(platform::MainThreadQueue& queue,
                                         platform::HttpClient& http,
                                         platform::CredentialStore* credentials, Options options)
    : queue_(queue), http_(http), credentials_(credentials), options_(std::move(options)) {
    // Reads options_ from here on, as the parameter has been moved from. The accounts come first
    // because the database is given them.
    auth_ = CloudAuth::Create(queue_, http_, credentials_,
                              {"[DEFAULT]", options_.config.authUrl, options_.logger});
    database_ = std::make_shared<CloudDatabase>(
        queue_, http_, auth_,
        CloudDatabase::Options{options_.config.databaseUrl, options_.logger, options_.backoff});
    messaging_ = std::make_shared<LocalMessaging>(queue_, credentials_);
    analytics_ = std::make_shared<JsonLinesAnalytics>(options_.analyticsFile, options_.logger);
}

platform::cloud::Task<DependencyStatus> ServerCloudServices::CheckAndFixDependenciesAsync() {
    platform::cloud::TaskCompletionSource<DependencyStatus> source(queue_);
    platform::HttpRequest request = ServiceRequest("GET", options_.config.HealthUrl(), {});
    request.timeout = options_.healthTimeout;
    // Held weakly, so that a pending health request does not keep the accounts alive.
    std::weak_ptr<CloudAuth> auth = auth_;
    http_.Send(std::move(request), [source, auth](const platform::HttpResponse& response) mutable {
        const auto body = platform::ParseJson(response.body);
        // The order matters: the body is looked into only once it has parsed and is known to be an
        // object.
        const bool healthy = Succeeded(response) && body && body->is_object() &&
                             body->value("status", std::string()) == "ok";
        if (healthy) {
            // Initialised before the result is set, so whoever waits for the task finds the
            // accounts ready to use.
            if (auto accounts = auth.lock()) {
                accounts->Initialise();
            }
        }
        source.TrySetResult(healthy ? DependencyStatus::Available
                                    : DependencyStatus::UnavailableOther);
    });
    return source.GetTask();
}

platform::cloud::AppOptions ServerCloudServices::DefaultAppOptions() const {
    return platform::cloud::AppOptions{
        options_.config.appId, {}, options_.config.projectId, options_.config.databaseUrl};
}

std::shared_ptr<platform::cloud::Auth> ServerCloudServices::CreateAuth(
    const platform::cloud::AppOptions& options, std::string_view appName) {
    // Incomplete options or an empty name give null, which callers must check for.
    if (!options.Complete() || appName.empty()) {
        return nullptr;
    }
    auto secondary =
        CloudAuth::Create(queue_, http_, credentials_,
                          {std::string(appName), options_.config.authUrl, options_.logger});
    // The health check initialises auth_ alone, so an instance made after its success has to be
    // initialised here. The caller owns it; no reference is kept.
    if (auth_->Initialised()) {
        secondary->Initialise();
    }
    return secondary;
}

}  // namespace backends::cloud
