#pragma once

#include <cstdint>
#include <string>

namespace backends::sdl {

// Holds SDL and its font and picture libraries open for as long as it lives; nests (each
// subsystem is initialised once and shut down with its last holder). Main thread only.
class SdlLibrary {
public:
    enum Part : std::uint32_t {
        Core = 0,
        Video = 1U << 0U,
        Audio = 1U << 1U,
        Events = 1U << 2U,
    };

    // Throws std::runtime_error naming SDL's reason when a part cannot start.
    explicit SdlLibrary(std::uint32_t parts);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

private:
    std::uint32_t sdlFlags_ = 0;
};

// SDL's last error text, for messages.
[[nodiscard]] std::string LastError();

}  // namespace backends::sdl
