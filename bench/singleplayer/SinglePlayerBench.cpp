/*
 * Measures a single-player match in several ways: the cost of one headless update step, the time
 * for a whole match and, when ZUMBRA_BENCH_RENDER is defined, the cost of building and drawing a
 * frame in software. The two per-frame benchmarks bring the scene to a suitable state with timing
 * paused, then read a clock around the measured work and keep one sample per iteration. After the
 * loop those samples are sorted into percentile counters, which show spikes that the library's
 * average hides.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <variant>
#include <vector>

#include "tests/table/singleplayer/GameSceneFixture.h"

#ifdef ZUMBRA_BENCH_RENDER
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/UiDevices.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using singleplayertest::GameScene;

// One frame of the table mid-match: the player moves between frames (untimed) whenever it is
// the player's turn, so the frames measured are the computer's thinking, the glides, the match
// clock and the header of a match in progress.
void AdvanceUntimed(GameScene& scene) {
    // A finished match is replaced before the turn check, so sampling can go on for more frames
    // than one match lasts.
    if (scene.FinishShown()) {
        scene.runtime.LoadScene("Game");
    }
    if (scene.PlayerToMove()) {
        scene.PlayOneMove();
    }
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        // The index is cut down, not rounded: with 600 samples, 0.5 * 599 = 299.5 picks index 299
        // and 0.99 * 599 = 593.01 picks 593.
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void HeadlessTableFrame(benchmark::State& state) {
    GameScene scene(3, false);
    scene.Load();
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        AdvanceUntimed(scene);
        state.ResumeTiming();
        // Read after ResumeTiming, so the sample leaves out the cost of pausing and resuming.
        const auto begin = Clock::now();
        scene.runtime.Step();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(HeadlessTableFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A whole match, new game to finish popup, the player scripted, on the free-running clock.
void WholeHeadlessMatch(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Seeds count up from 1 on each run, so repeated runs use the same ones. Building and
        // loading the scene is part of the timed work.
        GameScene scene(seed++, false);
        scene.Load();
        const bool finished = scene.PlayToTheEnd();
        benchmark::DoNotOptimize(finished);
        if (!finished) {
            state.SkipWithError("the match did not finish");
        }
    }
}
BENCHMARK(WholeHeadlessMatch)->Iterations(5)->Unit(benchmark::kMillisecond);

#ifdef ZUMBRA_BENCH_RENDER
// If the lookup yields its other alternative, the caller gets a default-constructed FontFiles and
// no error.
backends::sdl::FontFiles Fonts() {
    auto found = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    return std::holds_alternative<backends::sdl::FontFiles>(found)
               ? std::get<backends::sdl::FontFiles>(found)
               : backends::sdl::FontFiles{};
}

// The table mid-match drawn by the software renderer at 540 × 960: frame build and render.
void SoftwareRenderedTableFrame(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the fonts, scene and renderer.
    backends::sdl::SdlLibrary library(backends::sdl::SdlLibrary::Core);
    auto fonts = std::make_shared<backends::sdl::SdlFonts>(Fonts());
    GameScene scene(3);
    // Set before Load, so the measurer is in place while the scene loads; the renderer draws with
    // the same fonts object.
    scene.runtime->Get<engine::ui::UiDevices>().SetMeasurer(fonts);
    backends::sdl::OffscreenRenderer renderer(540, 960, *fonts, ZUMBRA_DEFAULT_ASSET_DIR);
    scene.Load();
    for (int moves = 0; moves < 4; ++moves) {
        scene.WaitForPlayer();
        scene.PlayOneMove();
    }
    platform::DrawList list;
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        AdvanceUntimed(scene);
        // The update runs while timing is paused, which leaves only frame build and render in the
        // sample.
        scene.runtime.Step();
        state.ResumeTiming();
        const auto begin = Clock::now();
        engine::ui::BuildFrame(scene.runtime.Runtime(), list);
        renderer.Render(list);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(SoftwareRenderedTableFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
