#pragma once

#include <string>

#include "platform/video/AudioDevice.h"

namespace engine::audio {

// A sound loaded from the packaged resources, by its path without extension ("Sounds/shuffle").
// Clips live as long as the runtime's Audio and are handed out as pointers to const.
struct AudioClip {
    std::string path;
    platform::AudioDevice::ClipId id = 0;
};

}  // namespace engine::audio
