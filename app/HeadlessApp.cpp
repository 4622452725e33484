/*
 * Runs the app without a window from setup to exit code. The runtime is configured, given its
 * drawing and started, in that order; then either a script drives it or a loop steps it frame by
 * frame. A screenshot is taken after a successful run and before the runtime quits.
 */
#include "app/HeadlessApp.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <random>
#include <utility>

#include "app/Backends.h"
#include "app/RuntimeSetup.h"
#include "backends/desktop/WholeFile.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/headless/ScriptRunner.h"

namespace zumbra::app {
namespace {

// Written by the signal handler, read by the frame loop: the one state a handler may touch.
std::atomic<bool> stopSignalled{false};

// Only sets the flag; the frame loop makes the actual quit request, outside the signal handler.
void OnStopSignal(int) {
    stopSignalled = true;
}

// Scripts are short lists of steps; anything near this size is not one.
constexpr std::size_t kMaxScriptBytes = 1U << 20U;

// The result is the error message, so an empty optional means success. `text` is changed only
// then.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& text) {
    backends::desktop::FileRead read = backends::desktop::ReadWholeFile(path, kMaxScriptBytes);
    if (!read.exists || !read.error.empty()) {
        return "cannot read " + path.string();
    }
    text = std::move(read.content);
    return std::nullopt;
}

int RunScript(backends::headless::HeadlessRuntime& runtime, const std::filesystem::path& path,
              const backends::headless::ScriptRunner::Screenshot& screenshot) {
    std::string text;
    if (auto error = ReadFile(path, text)) {
        std::cerr << "zumbra: " << *error << '\n';
        return 1;
    }
    auto parsed = backends::headless::ParseScript(text);
    if (auto* error = std::get_if<backends::headless::ScriptError>(&parsed)) {
        std::cerr << "zumbra: " << path.string() << ": " << error->Message() << '\n';
        return 1;
    }
    backends::headless::ScriptRunner runner(runtime, std::cout, screenshot);
    if (auto error = runner.Run(std::get<std::vector<backends::headless::ScriptStep>>(parsed))) {
        std::cerr << "zumbra: " << path.string() << ": " << error->Message() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    backends::headless::HeadlessRuntimeOptions setup;
    setup.speed = options.speed;
    // A given seed of 0 is used as it is, because the optional is tested and not its value.
    setup.seed = options.seed ? *options.seed : std::random_device{}();
    backends::headless::HeadlessRuntime runtime(setup);
    if (!ConfigureRuntime(runtime.Runtime(), options)) {
        return 1;
    }
    const HeadlessBackend backend = InstallHeadlessBackend(runtime, options);
    StartApp(runtime.Runtime(), options);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int code = 0;
    // With a script the steps decide the length of the run, and the frame limit is not consulted.
    if (!options.script.empty()) {
        code = RunScript(runtime, options.script, backend.screenshot);
    } else {
        for (std::uint64_t frame = 0; runtime->Running(); ++frame) {
            // Tested before the step: a limit of 3 steps frames 0, 1 and 2, and a limit of 0 steps
            // none.
            if (options.frames && frame >= *options.frames) {
                break;
            }
            // The step below still follows the request; the loop ends once Running() turns false.
            if (stopSignalled) {
                runtime->RequestQuit();
            }
            runtime.Step();
        }
    }
    // A failed script keeps its code and skips the screenshot.
    if (code == 0 && !options.screenshot.empty()) {
        const auto error =
            backend.screenshot
                ? backend.screenshot(options.screenshot)
                : std::optional<std::string>(
                      "--screenshot needs the drawing backend, which this build lacks");
        if (error) {
            std::cerr << "zumbra: " << *error << '\n';
            code = 1;
        }
    }
    // Reached after a failed script or screenshot too, so the work registered for quitting, such
    // as saving the preferences, is not skipped.
    runtime->Quit();
    return code;
}

}  // namespace zumbra::app
