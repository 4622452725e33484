/*
 * Prepares what the SDL tests share: dummy drivers set before any test runs, the system fonts and
 * a small picture for atlases.
 */
#include "tests/backends/sdl/SdlTestEnvironment.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace backends::sdl::testing {
namespace {

// Runs before any test: a run started by hand gets the same dummy drivers as one under ctest.
class DummyDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        // The last argument 0 keeps a value that is already set, so a driver chosen from outside
        // wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The initialiser registers the environment before main runs. GoogleTest takes ownership of the
// object, so it is not deleted here.
const auto* const kDrivers = ::testing::AddGlobalTestEnvironment(new DummyDrivers);

}  // namespace

FontFiles SystemFonts() {
    auto located = LocateDejaVuSans(FontFolders());
    if (const auto* message = std::get_if<std::string>(&located)) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and empty paths go back.
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<FontFiles>(located);
}

void WriteRedWhitePicture(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed assertion leaves only this function; the calling test runs on, marked as failed.
    ASSERT_NE(picture, nullptr);
    const SDL_Rect left{0, 0, 2, 2};
    const SDL_Rect right{2, 0, 2, 2};
    SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
    SDL_FreeSurface(picture);
}

}  // namespace backends::sdl::testing
