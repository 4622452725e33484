#pragma once

#include "app/AppOptions.h"
#include "engine/Runtime.h"
#include "platform/Json.h"

namespace zumbra::app {

// Replaces the offline cloud services in the runtime with those of zumbra-server when the
// installation settings name the service: "cloud.authUrl", "cloud.databaseUrl" and
// "cloud.appId". Otherwise the installed services stay. Needs the HTTP client
// and the credential store of InstallPlatform, which must run first. Analytics events go to
// "analytics.jsonl" in the profile folder, else in the user's data folder. True when the server's
// services were installed.
bool InstallCloud(engine::Runtime& runtime, const AppOptions& options,
                  const platform::Json& settings);

}  // namespace zumbra::app
