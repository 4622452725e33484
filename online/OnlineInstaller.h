#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "online/OnlineSettings.h"

namespace Marrowgate::Controllers {

// Creates the kept object "FirebaseMultiplayerController" with the run's one game-server client,
// authentication controller, inbox listener and online coordinator, wired to each other and set
// from the settings. They use the runtime's cloud services, HTTP client, preferences and
// credential stores. Returns the object.
engine::GameObject& InstallOnlineServices(engine::Runtime& runtime, const OnlineSettings& settings);

}  // namespace Marrowgate::Controllers
