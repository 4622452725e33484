/*
 * Times Runtime::Step over a scene of moving objects, some of which also run a coroutine. The
 * scene is built and stepped once outside the timed loop, so only steady frames are measured. Each
 * benchmark argument pair gives the object count, then the routine count.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace {

// A card-like object: a renderer, a hit box and a component that moves a little every frame.
struct Glide : engine::Component {
    void Update() override {
        auto& transform = Owner().Transform();
        auto position = transform.LocalPosition();
        position.x += static_cast<float>(GetRuntime().Time().DeltaTime()) * 0.01f;
        transform.SetLocalPosition(position);
    }
};

// Suspends twice per round, on a frame wait and a zero-length game-time wait, so both kinds of
// wait are exercised. The counter must outlive every step that resumes it.
engine::Routine Ticking(int* ticks) {
    while (true) {
        co_await engine::NextFrame();
        ++*ticks;
        co_await engine::WaitGameSeconds(0.0);
    }
}

// Engine overhead of one headless frame: 200 objects (half of them children) and 50 routines.
void HeadlessFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    engine::Runtime runtime(1);
    int ticks = 0;
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < objects; ++i) {
        // Even indices make root objects and odd ones a child of the object just before, so
        // hierarchies are pairs: Card 1 sits under Card 0.
        auto& object = i % 2 == 0 || parent == nullptr
                           ? runtime.Scenes().CreateObject("Card " + std::to_string(i))
                           : parent->CreateChild("Card " + std::to_string(i));
        parent = &object;
        object.AddComponent<engine::SpriteRenderer>();
        object.AddComponent<engine::HitBox>();
        auto& glide = object.AddComponent<Glide>();
        // With 200 and 50, cards 0 to 49 get a routine: 25 roots and 25 children.
        if (i < routines) {
            glide.StartRoutine(Ticking(&ticks));
        }
    }
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(ticks);
    // One item is one step, so items per second reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HeadlessFrame)->Args({200, 50})->Args({400, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
