// One frame at 540 × 960: N card-sized sprites and 20 labels, built into a draw list by the UI's
// frame drawing and replayed by SDL's software renderer offscreen, or by an accelerated window
// renderer where a GPU path exists. Run: zumbra_render_bench (SDL_VIDEODRIVER=dummy for the
// software figures without a display).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/WindowRenderer.h"
#include "engine/Camera.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using backends::sdl::SdlFonts;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLabels = 20;

// Draws eight cards as plain rectangles of 64 × 96, four to a row in two rows, and saves them as
// one picture. Card 5 sits at x = 64, y = 96. Scene writes the same grid into its sprite index, so
// the two must change together. The result refers to the argument itself, which has to outlive it.
const fs::path& WriteAtlas(const fs::path& folder) {
    fs::create_directories(folder / "atlases");
    const fs::path picture = folder / "atlases" / "cards.png";
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 8; ++i) {
        const SDL_Rect card{(i % 4) * 64, (i / 4) * 96, 64, 96};
        // Red rises and blue falls with the index, so the cards differ: card 5 gets red 200 and
        // blue 105. The cast keeps the low eight bits, so card 7's red of 280 becomes 24.
        SDL_FillRect(atlas, &card,
                     SDL_MapRGBA(atlas->format, static_cast<Uint8>(40 * i), 120,
                                 static_cast<Uint8>(255 - 30 * i), 255));
    }
    IMG_SavePNG(atlas, picture.c_str());
    SDL_FreeSurface(atlas);
    return folder;
}

// The lookup yields either font files or a message. A message ends the whole program with status
// 1, because every scene has labels that need a font.
backends::sdl::FontFiles Fonts() {
    auto located = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (auto* message = std::get_if<std::string>(&located)) {
        std::fprintf(stderr, "%s\n", message->c_str());
        std::exit(1);
    }
    return std::get<backends::sdl::FontFiles>(located);
}

// The scene: a camera of 100 pixels per unit, `sprites` cards of 80 × 120 pixels spread over the
// table (every fourth one turned about the vertical axis, as the spinner and the card flips do;
// with `tilted`, every card also turned a few degrees in the screen plane), 20 labels on an
// overlay canvas. With `small`, the cards are shown at 32 × 48, half their picture's size, as
// a full board shows them.
class Scene {
public:
    Scene(int sprites, std::shared_ptr<SdlFonts> fonts, bool tilted = false, bool small = false)
        : test_({1, 1.0 / 60.0, 0.0, kWidth, kHeight}) {
        engine::Runtime& runtime = test_.Runtime();
        engine::ui::InstallUi(runtime);
        runtime.Get<engine::ui::UiDevices>().SetMeasurer(std::move(fonts));
        auto& library = runtime.Get<engine::SpriteLibrary>();
        std::string index = R"({"image":"cards.png","sprites":[)";
        // pixelsPerUnit alone decides the size shown: 64 / 80 = 0.8 units is 80 pixels at the
        // camera's scale, while 64 / 200 = 0.32 units is 32. The picture and its rectangles are
        // the same for both.
        for (int i = 0; i < 8; ++i) {
            index += (i ? "," : "") + std::string(R"({"name":"card)") + std::to_string(i) +
                     R"(","x":)" + std::to_string((i % 4) * 64) + R"(,"y":)" +
                     std::to_string((i / 4) * 96) +
                     R"(,"w":64,"h":96,"pivotX":0.5,"pivotY":0.5,"pixelsPerUnit":)" +
                     (small ? "200}" : "80}");
        }
        index += "]}";
        static_cast<void>(library.AddIndex("cards", index));
        auto& camera = runtime.Scenes().CreateObject("Camera", "MainCamera");
        camera.Transform().SetPosition({0, 0, -10});
        // Half the height of the view: 2 × 4.8 = 9.6 units over 960 pixels give the 100 pixels per
        // unit that the card sizes count on.
        camera.AddComponent<engine::Camera>().SetOrthographicSize(4.8f);
        for (int i = 0; i < sprites; ++i) {
            auto& card = runtime.Scenes().CreateObject("Card");
            // Eleven columns by ten rows make 110 places; card 110 lands on card 0 again, so
            // larger counts pile up instead of leaving the view. Card 25 is in column 3, row 2, at
            // (-0.85, -2.4).
            card.Transform().SetPosition({-2.2f + 0.45f * static_cast<float>(i % 11),
                                          -4.0f + 0.8f * static_cast<float>(i / 11 % 10), 0});
            card.Transform().SetLocalEulerAngles(
                {0, i % 4 == 0 ? 40.0f : 0.0f, tilted ? 3.0f + static_cast<float>(i % 7) : 0.0f});
            auto& renderer = card.AddComponent<engine::SpriteRenderer>(
                library.Find("card" + std::to_string(i % 8)));
            // An order of its own for each card settles which one lies on top where they overlap.
            renderer.SetSortingOrder(i);
        }
        auto& canvasObject = runtime.Scenes().CreateObject("Canvas");
        canvasObject.AddComponent<engine::ui::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            auto& object = canvasObject.CreateChild("Label");
            // Each label is placed 40 below the one before, the last at -760, so all twenty rows
            // of height 40 fit in the 960 of the frame.
            object.AddComponent<engine::ui::RectTransform>().SetLayout(
                {0, 1}, {1, 1}, {0.5f, 1}, {0, -40.0f * static_cast<float>(i)}, {-20, 40});
            auto& label = object.AddComponent<engine::ui::Label>("Label " + std::to_string(i) +
                                                                 ": Zumbra Royal 15");
            label.SetFontSize(22);
            label.SetAlignment(platform::TextAlignment::MiddleCenter);
            label.SetStyle(i % 2 ? platform::FontStyle::Bold : platform::FontStyle::Regular);
        }
        // The step runs in the constructor, outside the timed loops; the loops then rebuild the
        // same stepped scene without advancing it.
        test_.Step();
    }

    // Fills the one list that List() refers to, so a renderer has to be handed the list after this
    // call.
    void Build() { engine::ui::BuildFrame(test_.Runtime(), list_); }
    [[nodiscard]] const platform::DrawList& List() const { return list_; }

private:
    backends::headless::HeadlessRuntime test_;
    platform::DrawList list_;
};

// Members are made in this order and destroyed in reverse: SDL is up before the fonts are opened
// and goes down after them, and the folder exists before the atlas is written into it.
struct Shared {
    backends::sdl::SdlLibrary library{backends::sdl::SdlLibrary::Video};
    std::shared_ptr<SdlFonts> fonts = std::make_shared<SdlFonts>(Fonts());
    testsupport::TempFolder folder{"zumbra-render-bench"};
    fs::path assets = WriteAtlas(folder.Path());
};

// Made on the first call and shared by all benchmarks, so fonts and atlas are prepared once, and
// outside the timed loops since each benchmark asks for them before its own.
Shared& Common() {
    static Shared shared;
    return shared;
}

// The cost of the draw list alone; set against SoftwareFrame with the same 100 sprites, the rest
// is the replay. DoNotOptimize keeps the compiler from dropping a result nobody reads.
void BuildOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), Common().fonts);
    for (auto _ : state) {
        scene.Build();
        benchmark::DoNotOptimize(scene.List().commands.data());
    }
}

void SoftwareFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), Common().fonts);
    backends::sdl::OffscreenRenderer renderer(kWidth, kHeight, *Common().fonts, Common().assets);
    for (auto _ : state) {
        scene.Build();
        renderer.Render(scene.List());
    }
}

// SDL's software renderer turns a texture by making a turned copy of it on every draw.
void SoftwareFrameTilted(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), Common().fonts, true);
    backends::sdl::OffscreenRenderer renderer(kWidth, kHeight, *Common().fonts, Common().assets);
    for (auto _ : state) {
        scene.Build();
        renderer.Render(scene.List());
    }
}

// The same number of cards as the plain run at 100, each drawn scaled to half its picture's width
// and height.
void SoftwareFrameSmallCards(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), Common().fonts, false, true);
    backends::sdl::OffscreenRenderer renderer(kWidth, kHeight, *Common().fonts, Common().assets);
    for (auto _ : state) {
        scene.Build();
        renderer.Render(scene.List());
    }
}

void AcceleratedFrame(benchmark::State& state) {
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        state.SkipWithError("no window (no display)");
        return;
    }
    {
        // The renderer lives in this inner block so that it is destroyed before SDL_DestroyWindow
        // takes away the window it draws to.
        backends::sdl::WindowRenderer renderer(window, true, *Common().fonts, Common().assets);
        // Without a GPU path the run is skipped with the renderer's name, so software figures
        // cannot pass for accelerated ones.
        if (!renderer.Accelerated()) {
            state.SkipWithError(("no GPU path: SDL offers only " + renderer.Name()).c_str());
        } else {
            Scene scene(static_cast<int>(state.range(0)), Common().fonts);
            for (auto _ : state) {
                scene.Build();
                // An unchanged frame is not drawn again; every one is drawn here.
                renderer.Invalidate();
                renderer.Render(scene.List());
            }
            state.SetLabel(renderer.Name());
        }
    }
    SDL_DestroyWindow(window);
}

BENCHMARK(BuildOnly)->Arg(100)->Unit(benchmark::kMicrosecond);
// Zero sprites leave only the labels, the base to subtract when working out the cost per card from
// the other counts.
BENCHMARK(SoftwareFrame)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareFrameTilted)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareFrameSmallCards)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(AcceleratedFrame)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
