#include <variant>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/AppOptions.h"
#include "app/HeadlessApp.h"
#include "app/WindowedApp.h"

// zumbra-older is this file built with ZUMBRA_SCENE_PAIR=Older.
#ifndef ZUMBRA_SCENE_PAIR
#define ZUMBRA_SCENE_PAIR Newer
#endif

int main(int argc, char** argv) {
    // Standard output carries what scripts print; the log goes beside it.
    spdlog::set_default_logger(spdlog::stderr_color_mt("zumbra"));
    auto parsed = zumbra::app::ParseAppOptions(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) {
        return *code;
    }
    auto options = std::get<zumbra::app::AppOptions>(parsed);
    options.pair = zumbra::app::ScenePair::ZUMBRA_SCENE_PAIR;
    // The runtime's log keeps every line for tests either way; only the echo is filtered.
    spdlog::set_level(options.verbose ? spdlog::level::info : spdlog::level::warn);
    return options.headless ? zumbra::app::RunHeadless(options) : zumbra::app::RunWindowed(options);
}
