// The older table at 540 × 960 in the middle of a match, drawn by SDL's software renderer
// offscreen (SDL_VIDEODRIVER=dummy is enough), with the generated atlases and the system font:
// the frame a machine without a GPU path draws. Figures are thread CPU time per frame (the
// update, building the draw list and rasterising it), and the two drawing parts alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiDevices.h"
#include "tests/table/older/OlderTableFixture.h"

namespace {

double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void ReportPercentiles(benchmark::State& state, const std::string& name,
                       std::vector<double> micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters[name + "median_us"] = micros[micros.size() / 2];
    state.counters[name + "p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

backends::sdl::FontFiles Fonts() {
    auto located = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (auto* message = std::get_if<std::string>(&located)) {
        std::fprintf(stderr, "%s\n", message->c_str());
        std::exit(1);
    }
    return std::get<backends::sdl::FontFiles>(located);
}

struct Sdl {
    backends::sdl::SdlLibrary library{backends::sdl::SdlLibrary::Video};
    std::shared_ptr<backends::sdl::SdlFonts> fonts =
        std::make_shared<backends::sdl::SdlFonts>(Fonts());
};

Sdl& Common() {
    static Sdl sdl;
    return sdl;
}

// Every frame is drawn, as a window does while cards move; the frames between moves are drawn
// too, though a window skips an unchanged one.
void BM_OlderTableSoftwareFrame(benchmark::State& state) {
    oldertest::OlderTable table;
    table.runtime->Get<engine::ui::UiDevices>().SetMeasurer(Common().fonts);
    backends::sdl::OffscreenRenderer renderer(540, 960, *Common().fonts, ZUMBRA_DEFAULT_ASSET_DIR);
    table.StartWithoutCarrier();
    for (int move = 0; move < 4; ++move) {
        table.WaitForTurn();
        table.PlayOneMove();
    }
    platform::DrawList list;
    std::vector<double> frames;
    std::vector<double> builds;
    std::vector<double> rasters;
    for (auto _ : state) {
        const double start = ThreadMicros();
        table.runtime.Step();
        const double stepped = ThreadMicros();
        engine::ui::BuildFrame(table.runtime.Runtime(), list);
        const double built = ThreadMicros();
        renderer.Render(list);
        const double drawn = ThreadMicros();
        frames.push_back(drawn - start);
        builds.push_back(built - stepped);
        rasters.push_back(drawn - built);
        if (table.ToMove()) {
            table.PlayOneMove();
        }
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    ReportPercentiles(state, "frame_", std::move(frames));
    ReportPercentiles(state, "build_", std::move(builds));
    ReportPercentiles(state, "raster_", std::move(rasters));
}
BENCHMARK(BM_OlderTableSoftwareFrame)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
