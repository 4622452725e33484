#pragma once

#include <chrono>
#include <functional>

#include "app/AppOptions.h"
#include "engine/Runtime.h"

namespace zumbra::app {

// Holds the main thread when app code asks to; a stepped run advances its real clock instead.
using BlockingWait = std::function<void(std::chrono::milliseconds)>;

// Installs the desktop platform services into the runtime, from the options:
// - platform::PreferencesStore: a JSON file in the profile folder (options.profileDir) or the
//   user's config folder, saved when the app is paused (by the kept object "PreferencesSaver")
//   and once more when the runtime quits;
// - platform::CredentialStore: a private file beside it ("private/" in a profile, else the
//   user's data folder);
// - platform::HttpClient: curl, polled in every platform step;
// - platform::DeviceServices: language (options.language, else the locale), platform kind and
//   level, night mode; links through SDL, sharing to the clipboard;
// - platform::cloud::CloudServices: offline (the server-backed ones replace them when the
//   installation configures a service);
// - platform::AdNetwork: the house advert network.
// Their log lines go to the runtime's log. Without a usable home folder the preferences and
// credentials live in memory for the run, with an error line.
void InstallPlatform(engine::Runtime& runtime, const AppOptions& options,
                     BlockingWait steppedWait = {});

}  // namespace zumbra::app
