#pragma once

#include "app/AppOptions.h"
#include "engine/Runtime.h"

namespace zumbra::app {

// Reads the installation settings once and installs what they configure: the outward links, the
// connection watchdog's probe and the server-backed cloud services. Runs after InstallPlatform,
// whose HTTP client and credential store the cloud services use. Without readable settings the
// built-in defaults stay.
void InstallFromSettings(engine::Runtime& runtime, const AppOptions& options);

}  // namespace zumbra::app
