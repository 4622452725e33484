#include "backends/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace backends::sdl {

std::string LastError() {
    return SDL_GetError();
}

// SDL's subsystems and SDL_ttf count their own initialisations, so holders nest without any
// bookkeeping here. SDL_image loads its PNG decoder on first use and needs no start.
SdlLibrary::SdlLibrary(std::uint32_t parts) {
    if ((parts & Video) != 0U) {
        sdlFlags_ |= SDL_INIT_VIDEO;
    }
    if ((parts & Audio) != 0U) {
        sdlFlags_ |= SDL_INIT_AUDIO;
    }
    if ((parts & Events) != 0U) {
        sdlFlags_ |= SDL_INIT_EVENTS;
    }
    SDL_SetMainReady();
    if (SDL_InitSubSystem(sdlFlags_) != 0) {
        throw std::runtime_error("SDL could not start: " + LastError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(sdlFlags_);
        throw std::runtime_error("SDL_ttf could not start: " + LastError());
    }
}

SdlLibrary::~SdlLibrary() {
    TTF_Quit();
    SDL_QuitSubSystem(sdlFlags_);
}

}  // namespace backends::sdl
