#include "backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/SpriteLibrary.h"
#include "engine/UiLayer.h"

namespace backends::headless {

HeadlessRuntime::HeadlessRuntime(HeadlessRuntimeOptions options)
    : runtime_(std::make_unique<engine::Runtime>(options.seed)),
      clock_(options.frameSeconds, options.speed) {
    runtime_->MakeCurrent();
    runtime_->Screen().SetSize(options.screenWidth, options.screenHeight);
}

HeadlessRuntime::~HeadlessRuntime() = default;

void HeadlessRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(clock_.Tick());
        ++framesStepped_;
    }
}

void HeadlessRuntime::StepSeconds(double seconds) {
    const double frames = std::ceil(seconds / clock_.FrameSeconds() - 1e-9);
    Step(std::max(1, static_cast<int>(frames)));
}

bool HeadlessRuntime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    runtime_->MakeCurrent();
    if (condition()) {
        return true;
    }
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (condition()) {
            return true;
        }
    }
    return false;
}

void HeadlessRuntime::SetFrameSeconds(double seconds) {
    if (seconds > 0.0) {
        clock_ = SteppedClock(seconds, clock_.Speed());
    }
}

void HeadlessRuntime::LoadScene(std::string_view name) {
    runtime_->Scenes().Load(name);
    Step();
}

engine::GameObject* HeadlessRuntime::Find(std::string_view name) const {
    return runtime_->Scenes().Find(name);
}

InputResult HeadlessRuntime::PointOf(std::string_view name, engine::Vector2& point) const {
    engine::GameObject* object = Find(name);
    if (object == nullptr) {
        return InputResult::Fail("no active object named \"" + std::string(name) + "\"");
    }
    auto found = runtime_->Input().ScreenPointOf(*object);
    if (!found) {
        return InputResult::Fail("\"" + std::string(name) +
                                 "\" has neither a UI rectangle nor a hit box under a camera");
    }
    point = *found;
    return {};
}

InputResult HeadlessRuntime::Tap(std::string_view name) {
    engine::Vector2 point;
    if (auto result = PointOf(name, point); !result) {
        return result;
    }
    TapAt(point);
    return {};
}

void HeadlessRuntime::TapAt(engine::Vector2 screen) {
    runtime_->Input().Press(screen);
    runtime_->Input().Release(screen);
    Step();
}

InputResult HeadlessRuntime::Press(std::string_view name) {
    engine::Vector2 point;
    if (auto result = PointOf(name, point); !result) {
        return result;
    }
    runtime_->Input().Press(point);
    Step();
    return {};
}

InputResult HeadlessRuntime::Release(std::string_view name) {
    engine::Vector2 point;
    if (auto result = PointOf(name, point); !result) {
        return result;
    }
    runtime_->Input().Release(point);
    Step();
    return {};
}

InputResult HeadlessRuntime::TypeText(std::string_view utf8) {
    if (runtime_->Find<engine::UiLayer>() == nullptr) {
        return InputResult::Fail("no UI takes typed text");
    }
    runtime_->Input().Push(
        platform::TextInputEvent{platform::TextInputEvent::Kind::Text, std::string(utf8)});
    Step();
    return {};
}

std::optional<std::string> HeadlessRuntime::LabelText(std::string_view name) const {
    engine::GameObject* object = Find(name);
    auto* ui = runtime_->Find<engine::UiLayer>();
    if (object == nullptr || ui == nullptr) {
        return std::nullopt;
    }
    return ui->LabelText(*object);
}

std::vector<std::string> HeadlessRuntime::LoadAtlases(const std::filesystem::path& assetDir) {
    return runtime_->Get<engine::SpriteLibrary>().LoadAtlasFolder(assetDir);
}

}  // namespace backends::headless
