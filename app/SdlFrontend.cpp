/*
 * Runs the app on SDL, in a window or headless with pictures drawn offscreen. RunSdlWindow finds
 * the fonts, configures the runtime, opens the window, hands its devices to the runtime, starts
 * the app and loops in RunFrames. InstallHeadlessDrawing sets up text measuring and returns a
 * callback that draws when a picture is asked for. Both save through SaveFrame, which builds a
 * fresh draw list from the runtime's current state. The window path prints start-up failures and
 * returns 1, while the headless path keeps font failures for its callback.
 */
#include "app/SdlFrontend.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/RuntimeSetup.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/audio/Audio.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiDevices.h"

namespace zumbra::app {
namespace {

using backends::sdl::SdlLibrary;

// SDL_ttf with the two faces opened on it; fonts close before the library does, whoever lets
// go last.
struct SdlText {
    explicit SdlText(backends::sdl::FontFiles files) : fonts(std::move(files)) {}
    // Members are built in declaration order and destroyed in reverse, so the library must stay
    // declared above the fonts that need it.
    SdlLibrary library{SdlLibrary::Core};
    backends::sdl::SdlFonts fonts;
};

// Holds the font files on success or a message on failure; callers test for the string first.
std::variant<backends::sdl::FontFiles, std::string> LocateFonts() {
    return backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
}

// Returns nothing on success and the reason on failure. Exceptions from the renderer become the
// same kind of text, so callers have one failure path.
std::optional<std::string> SaveFrame(engine::Runtime& runtime, backends::sdl::SdlFonts& fonts,
                                     const std::filesystem::path& assets,
                                     const std::filesystem::path& file) {
    try {
        backends::sdl::OffscreenRenderer renderer(runtime.Screen().WindowWidth(),
                                                  runtime.Screen().WindowHeight(), fonts, assets);
        platform::DrawList list;
        engine::ui::BuildFrame(runtime, list);
        renderer.Render(list);
        return renderer.SavePng(file);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

void InstallWindowDevices(engine::Runtime& runtime,
                          const std::shared_ptr<backends::sdl::SdlWindow>& window) {
    auto& devices = runtime.Get<engine::ui::UiDevices>();
    // Pairing the window with a pointer to one of its parts gives a handle that points at the part
    // but shares ownership of the whole window, so the part cannot outlive it.
    devices.SetMeasurer({window, &window->Fonts()});
    devices.SetKeyboard({window, &window->Keyboard()});
    devices.SetRenderer({window, &window->Renderer()});
    // The size the renderer really has can differ from the one asked for, as in full screen, so it
    // replaces what ConfigureRuntime set.
    const platform::Size size = window->Renderer().OutputSize();
    runtime.Screen().SetSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

void InstallSound(engine::Runtime& runtime, const AppOptions& options) {
    auto& audio = runtime.Get<engine::audio::Audio>();
    audio.SetAssetFolder(options.assets);
    try {
        audio.SetDevice(std::make_shared<backends::sdl::SdlAudioDevice>());
    } catch (const std::exception& error) {
        // A missing audio device is not fatal: the run goes on without one.
        runtime.Log().Warning(std::string("no sound: ") + error.what());
    }
}

// Steps the runtime once per frame with the frame's real duration until it quits, and sleeps out
// the rest of each frame at the target frame rate: vsync cannot be relied on to pace the loop (a
// frame that shows nothing new is not presented, and some drivers do not wait).
void RunFrames(engine::Runtime& runtime, backends::sdl::SdlWindow& window,
               const AppOptions& options) {
    using Clock = std::chrono::steady_clock;
    std::vector<platform::InputEvent> events;
    auto last = Clock::now();
    auto frameEnd = last;
    for (std::uint64_t frame = 0; runtime.Running(); ++frame) {
        // Tested before the step: with a limit of 3, frames 0, 1 and 2 run and the loop ends; a
        // limit of 0 runs none.
        if (options.frames && frame >= *options.frames) {
            break;
        }
        events.clear();
        window.PollEvents(events);
        // Input is posted ahead of Step so that the coming frame can act on it.
        for (const platform::InputEvent& event : events) {
            runtime.Post(event);
        }
        const auto now = Clock::now();
        // Measured from one step's start to the next, so it includes the sleep; the first duration
        // is close to zero.
        runtime.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        // Worked out each time round, so a changed target rate takes effect without restarting the
        // loop.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(runtime.Time().TargetFrameSeconds()));
        // A frame that ran long starts the count afresh instead of rushing the next ones.
        frameEnd = std::max(frameEnd + period, Clock::now());
        // With a 20 ms period and the last deadline at 0, work done by 5 ms sleeps until 20. Work
        // done at 27 moves the deadline to 27, does not sleep, and makes the next deadline 47.
        std::this_thread::sleep_until(frameEnd);
    }
}

}  // namespace

backends::headless::ScriptRunner::Screenshot InstallHeadlessDrawing(engine::Runtime& runtime,
                                                                    const AppOptions& options) {
    engine::ui::InstallUi(runtime);
    runtime.Get<engine::audio::Audio>().SetAssetFolder(options.assets);
    auto located = LocateFonts();
    if (auto* message = std::get_if<std::string>(&located)) {
        // The message lives in a local variant, so the callback needs its own copy.
        const std::string reason = *message;
        // Missing fonts do not stop a headless run; the reason comes out when a picture is asked
        // for.
        return
            [reason](const std::filesystem::path&) { return std::optional<std::string>(reason); };
    }
    std::shared_ptr<SdlText> text;
    try {
        text = std::make_shared<SdlText>(std::get<backends::sdl::FontFiles>(located));
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        return
            [reason](const std::filesystem::path&) { return std::optional<std::string>(reason); };
    }
    runtime.Get<engine::ui::UiDevices>().SetMeasurer({text, &text->fonts});
    // The fonts are shared with the measurer and the asset path is copied, but the runtime is a
    // plain pointer, so the callback must not be called once the runtime is gone.
    return [text, runtime = &runtime, assets = options.assets](const std::filesystem::path& file) {
        return SaveFrame(*runtime, text->fonts, assets, file);
    };
}

int RunSdlWindow(const AppOptions& options) {
    if (!backends::sdl::SdlWindow::DisplayNamed()) {
        std::cerr << "zumbra: " << backends::sdl::NoDisplay().what() << '\n';
        return 1;
    }
    auto located = LocateFonts();
    if (auto* message = std::get_if<std::string>(&located)) {
        std::cerr << "zumbra: " << *message << '\n';
        return 1;
    }
    // Seeded from the system; ConfigureRuntime reseeds it when the command line names a seed.
    engine::Runtime runtime;
    if (!ConfigureRuntime(runtime, options)) {
        return 1;
    }
    engine::ui::InstallUi(runtime);

    backends::sdl::WindowOptions windowOptions;
    if (options.screen) {
        windowOptions.width = options.screen->width;
        windowOptions.height = options.screen->height;
    }
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.assetFolder = options.assets;
    // Released before the runtime when the function ends, but the device handles share ownership,
    // so the window lasts until they are dropped as well.
    std::shared_ptr<backends::sdl::SdlWindow> window;
    try {
        window = std::make_shared<backends::sdl::SdlWindow>(
            windowOptions, std::get<backends::sdl::FontFiles>(located));
    } catch (const std::exception& error) {
        std::cerr << "zumbra: " << error.what() << '\n';
        return 1;
    }
    InstallWindowDevices(runtime, window);
    InstallSound(runtime, options);
    // Comes after the window's devices and the sound, so the services and the first scene find
    // them in place.
    StartApp(runtime, options);

    RunFrames(runtime, *window, options);
    int code = 0;
    if (!options.screenshot.empty()) {
        // The picture is drawn anew offscreen, not copied from the window. A failure changes the
        // exit code but still lets the runtime quit.
        if (auto error = SaveFrame(runtime, window->Fonts(), options.assets, options.screenshot)) {
            std::cerr << "zumbra: " << *error << '\n';
            code = 1;
        }
    }
    runtime.Quit();
    return code;
}

}  // namespace zumbra::app
