#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/SteppedClock.h"
#include "engine/GameObject.h"
#include "engine/LogSink.h"
#include "engine/Runtime.h"

namespace backends::headless {

struct HeadlessRuntimeOptions {
    std::uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    // 0: frames run as fast as possible; F > 0: paced to F times real time (SteppedClock).
    double speed = 0.0;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// What a scripted input step did: ok, or why not.
struct InputResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static InputResult Fail(std::string why) { return {false, std::move(why)}; }
};

// A runtime on a stepped clock, behind `zumbra --headless` and every scene test: step frames,
// touch objects by name through the real input routing, read the log. Every frame lasts
// `frameSeconds` on the runtime's clocks, however long it really took (see SteppedClock for
// pacing). Several may live in one process; stepping one makes its runtime current.
class HeadlessRuntime {
public:
    explicit HeadlessRuntime(HeadlessRuntimeOptions options = {});
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;
    ~HeadlessRuntime();

    [[nodiscard]] engine::Runtime& Runtime() { return *runtime_; }
    engine::Runtime* operator->() { return runtime_.get(); }

    void Step(int frames = 1);
    // Enough frames for `seconds` of real time to pass (at least one).
    void StepSeconds(double seconds);
    // Steps until `condition` holds (tested before the first frame and after each), at most
    // `maxFrames` frames; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    [[nodiscard]] std::uint64_t FramesStepped() const { return framesStepped_; }
    [[nodiscard]] double FrameSeconds() const { return clock_.FrameSeconds(); }
    void SetFrameSeconds(double seconds);

    // Loads the registered scene and steps the frame that builds and starts it.
    void LoadScene(std::string_view name);

    // Input by name or path (see Find), at the object's screen point (UI rectangle or hit box
    // through the main camera). Each call queues the pointer events and steps one frame, so they
    // have been routed when it returns. A tap or press that would land on another object (a veil,
    // a popup over it) fails, naming both, and touches nothing.
    InputResult Tap(std::string_view name);
    InputResult Press(std::string_view name);
    InputResult Release(std::string_view name);
    void TapAt(engine::Vector2 screen);
    // The phone's back key, then one frame.
    void PressBack();
    // Typing into the focused text field, then one frame.
    InputResult TypeText(std::string_view utf8);

    // The first active object of that name; or by path, "A/B/C": an active C somewhere below an
    // active B somewhere below an active A ("Card_1_7/Back", "PopupOptionMenu/SoundButton/Text").
    [[nodiscard]] engine::GameObject* Find(std::string_view name) const;
    // The text of a label object (or input field), or a button's caption; nothing when the
    // active object of that name or path has none.
    [[nodiscard]] std::optional<std::string> LabelText(std::string_view name) const;

    [[nodiscard]] const engine::LogSink& Log() const { return runtime_->Log(); }
    [[nodiscard]] bool LogContains(std::string_view fragment) const {
        return runtime_->Log().Contains(fragment);
    }

    // Sprites of every atlas under the asset folder.
    std::vector<std::string> LoadAtlases(const std::filesystem::path& assetDir);

private:
    InputResult PointOf(std::string_view name, engine::Vector2& point) const;
    // Fails when a press on `name` at `point` would reach some other object first.
    InputResult Lands(std::string_view verb, std::string_view name, engine::Vector2 point) const;

    std::unique_ptr<engine::Runtime> runtime_;
    SteppedClock clock_;
    std::uint64_t framesStepped_ = 0;
};

}  // namespace backends::headless
