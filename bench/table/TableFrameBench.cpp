// One headless frame of the card table while all 40 cards glide in a re-layout: update and
// routines only (the headless runtime draws nothing). Reports the median and the 99th
// percentile of the frame's thread CPU time, which other processes on a shared machine do not
// inflate as they do wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/SpriteLibrary.h"
#include "table/animation/AnimationController.h"
#include "table/places/Place_Controller.h"
#include "table/scene/CardTableBuilder.h"
#include "tests/table/components/TableFixture.h"

namespace {

double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are both brought to microseconds: 2 s and 500 ns give 2000000.5.
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

using Marrowgate::Abstract::CardObjects;

// Stands in for the game controller so that the animation controller has something to call back.
// Only NextRound has an effect: it raises relayoutDone, which the benchmark loop polls after each
// step. Being a component as well, it can sit on a scene object and host the re-layout routine.
class RestartingTable : public engine::Component,
                        public Marrowgate::Abstract::IPlayerGameController {
public:
    bool relayoutDone = false;

    void EnableCards(bool) override {}
    void SelectCard(engine::GameObject&) override {}
    void DirectCardClicked(engine::GameObject&) override {}
    void ShowDealerCoinFinished() override {}
    void MoveDealerCoinFinished() override {}
    void SetTurnArrow() override {}
    void NextRound() override { relayoutDone = true; }
    void HideCardsCallback() override {}
    void MakeCollectionMoveCallback() override {}
    CardObjects GetDeckCards() override { return {}; }
    bool GetMyTurn() override { return true; }
    void StackClicked() override {}
};

void BM_TableFrameWithFortyCardsGliding(benchmark::State& state) {
    backends::headless::HeadlessRuntime runtime;
    tabletest::AddTestAtlases(runtime->Get<engine::SpriteLibrary>());
    // The scene builder below fills in both variables, so they are usable only once LoadScene has
    // run it.
    Marrowgate::Controllers::CardTable table;
    engine::Handle<RestartingTable> controller;
    runtime->Scenes().Register("Table", [&](engine::Scene& scene) {
        auto& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
        camera.AddComponent<engine::Camera>().SetOrthographicSize(5.0F);
        table = Marrowgate::Controllers::BuildCardTable(scene);
        controller = &scene.CreateObject("Table").AddComponent<RestartingTable>();
        table.animationController->SetSinglePlayerGameController(*controller);
    });
    runtime.LoadScene("Table");
    // The counts add up to 40 and next runs on across the places, so each card is added once:
    // cards 0-13, 14-25 and 26-39.
    const std::array<int, 3> counts{14, 12, 14};
    int next = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        Place_Controller& place = *table.placeControllers[p];
        place.SetInitCardScale(0.9F);
        // Gives the three places the middles -3, 0 and 3.
        place.SetCardsYMiddle(-3.0F + 3.0F * static_cast<float>(p));
        for (int i = 0; i < counts[p]; ++i) {
            place.AddCard(*table.cards[static_cast<std::size_t>(next++)]);
        }
    }
    RestartingTable* found = controller.Get();
    if (found == nullptr) {
        state.SkipWithError("the table scene did not build");
        return;
    }
    RestartingTable& host = *found;
    // Sends every card back to the origin at full scale, so that the next re-layout has a distance
    // to cover again. The flag is cleared before the routine starts; clearing it afterwards could
    // wipe out a completion signalled straight away.
    auto restart = [&] {
        for (const auto& card : table.cards) {
            card->Transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
            card->Transform().SetLocalScale({1.0F, 1.0F, 1.0F});
        }
        host.relayoutDone = false;
        host.StartRoutine(table.animationController->RenderPlaces());
    };
    // Started before the loop so that the first sampled frame already belongs to a re-layout.
    restart();

    std::vector<double> micros;
    // Room for 65536 samples up front keeps the vector from reallocating between frames until that
    // many are stored.
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const double began = ThreadMicros();
        runtime.Step();
        // The clock is read before push_back runs, so storing a sample is not part of it.
        micros.push_back(ThreadMicros() - began);
        // Checked after the sample is stored, so the restart counts neither in a sample nor in the
        // library's time.
        if (host.relayoutDone) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    auto percentile = [&micros](double share) {
        // The index is cut down: four samples give 0.99 * 3 = 2.97, so index 2 and not the
        // largest.
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
}
// With no fixed iteration count the library may call the function several times while it settles
// on one; each call builds a new runtime and starts with no samples.
BENCHMARK(BM_TableFrameWithFortyCardsGliding)->Unit(benchmark::kMicrosecond);

}  // namespace
