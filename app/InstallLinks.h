#pragma once

#include "engine/Runtime.h"
#include "platform/Json.h"

namespace zumbra::app {

// Puts the outward addresses of the installation settings' "links" member into the runtime:
// the store, tutorial-video and house-advert addresses as the Marrowgate::Helpers::AppLinks
// entry that StaticValues takes when it wakes, and the feedback address. A member that is
// absent or not a text keeps its built-in value.
void InstallLinks(engine::Runtime& runtime, const platform::Json& settings);

}  // namespace zumbra::app
