// zumbra-artgen: draws every atlas and synthesises every sound clip of the app.
// Usage: zumbra-artgen OUTPUT_DIR   (writes OUTPUT_DIR/atlases/*.png|json, OUTPUT_DIR/Sounds/*.wav)
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/artgen/ArtCatalogue.h"
#include "assets/artgen/SoundCatalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zumbra-artgen OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        const std::vector<zumbra::artgen::AtlasBuilder> atlases =
            zumbra::artgen::BuildArtCatalogue();
        std::vector<std::future<void>> jobs;
        jobs.reserve(atlases.size() + 1);
        for (const zumbra::artgen::AtlasBuilder& atlas : atlases) {
            jobs.push_back(
                std::async(std::launch::async, [&atlas, &out] { atlas.Write(out / "atlases"); }));
        }
        jobs.push_back(std::async(std::launch::async,
                                  [&out] { zumbra::artgen::WriteSoundCatalogue(out / "Sounds"); }));
        for (std::future<void>& job : jobs) {
            job.get();
        }
        // Drops cairo's and fontconfig's caches so leak checkers see a clean exit.
        cairo_debug_reset_static_data();
        FcFini();
    } catch (const std::exception& error) {
        std::cerr << "zumbra-artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
