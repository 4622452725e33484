#pragma once

#include "engine/Runtime.h"
#include "platform/Json.h"

namespace zumbra::app {

// Puts the installation settings' "connection" member into the runtime as the connection
// watchdog's Marrowgate::Helpers::ConnectionProbeSettings: "probeUrl" (an http or https
// address), "probeIntervalSeconds" and "timeoutSeconds" (each above 0 and at most an hour). A
// member that is absent or out of range keeps its built-in value, with a warning line.
void InstallConnectionProbe(engine::Runtime& runtime, const platform::Json& settings);

}  // namespace zumbra::app
