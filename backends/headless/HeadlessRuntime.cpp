/*
 * Drives a runtime frame by frame and turns names into touches. A named tap or press goes through
 * three stages: find the object and its screen point, check what a press there would reach, then
 * queue the input and step one frame. The first two stages change nothing, so a refused action
 * leaves the scene as it was and costs no frame. All stepping ends in Step, which keeps the clock
 * and the frame count together.
 */
#include "backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/InputRouter.h"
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

// The time handed to each frame comes from the clock's tick. A count of zero or less steps
// nothing.
void HeadlessRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(clock_.Tick());
        ++framesStepped_;
    }
}

void HeadlessRuntime::StepSeconds(double seconds) {
    // The small subtraction absorbs rounding in the division: a quotient of 30.000000000000004
    // stays 30 frames instead of becoming 31. A true fraction still rounds up, so 0.51 seconds at
    // 60 frames per second is 30.6 and gives 31.
    const double frames = std::ceil(seconds / clock_.FrameSeconds() - 1e-9);
    Step(std::max(1, static_cast<int>(frames)));
}

bool HeadlessRuntime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    // The first test runs before any step, when another runtime in the process may still be the
    // current one.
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

// Swaps in a new clock with the same speed; framesStepped_ carries on. Zero, negative and NaN
// lengths are ignored.
void HeadlessRuntime::SetFrameSeconds(double seconds) {
    if (seconds > 0.0) {
        clock_ = SteppedClock(seconds, clock_.Speed());
    }
}

void HeadlessRuntime::LoadScene(std::string_view name) {
    runtime_->Scenes().Load(name);
    Step();
}

namespace {

// The first active object below `object` (depth-first, in hierarchy order) that matches the rest
// of the path.
engine::GameObject* FindBelow(const engine::GameObject& object, std::string_view path) {
    // For "B/C" the head is "B"; without a slash the head is the whole path, and a match on it
    // ends the search.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject* child = object.Child(i);
        // An inactive child hides its whole subtree, even parts that are switched on themselves.
        if (!child->ActiveSelf()) {
            continue;
        }
        if (child->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (engine::GameObject* found = FindBelow(*child, path.substr(slash + 1))) {
                return found;
            }
        }
        // Tried for children that do not match, and also for a match whose subtree lacks the rest.
        // This lets a path skip levels: "B/C" finds C under B/X, and a B without a C does not stop
        // the search for another B deeper down.
        if (engine::GameObject* found = FindBelow(*child, path)) {
            return found;
        }
    }
    return nullptr;
}

// True for the same object or when one is an ancestor of the other; siblings are not related.
// Lands uses it to accept a press on a button that hits its caption, or the reverse.
bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::GameObject* up = &a; up != nullptr; up = up->Parent()) {
        if (up == &b) {
            return true;
        }
    }
    for (const engine::GameObject* up = &b; up != nullptr; up = up->Parent()) {
        if (up == &a) {
            return true;
        }
    }
    return false;
}

}  // namespace

engine::GameObject* HeadlessRuntime::Find(std::string_view name) const {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) {
        return runtime_->Scenes().Find(name);
    }
    const std::string_view head = name.substr(0, slash);
    const std::string_view rest = name.substr(slash + 1);
    engine::GameObject* found = nullptr;
    // An object with the right name but without the rest below it leaves found null, so the visit
    // goes on to the next. With two objects named "Card", "Card/Back" finds the one that has a
    // Back.
    runtime_->Scenes().VisitActive([&](engine::GameObject& object) {
        if (object.Name() == head) {
            found = FindBelow(object, rest);
        }
        return found != nullptr;
    });
    return found;
}

// Writes point only on success.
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

InputResult HeadlessRuntime::Lands(std::string_view verb, std::string_view name,
                                   engine::Vector2 point) const {
    // Relies on PointOf having just succeeded for the same name with no frame stepped since, so
    // Find cannot return null here.
    const engine::GameObject& object = *Find(name);
    auto* ui = runtime_->Find<engine::UiLayer>();
    const bool isUi = ui != nullptr && ui->ScreenPointOf(object).has_value();
    const engine::InputRouter::PressTargets targets = runtime_->Input().TargetsAt(point);
    // A press that reaches nothing (a hit box switched off, UI that takes no touches) does
    // nothing, as on a device; only reaching something else is a mistake.
    const engine::GameObject* other = nullptr;
    // A UI object can only be missed in favour of other UI, so the world targets are not looked
    // at. For a world object a blocker comes first and counts whatever its relation to the object,
    // then the world hit is compared.
    if (isUi) {
        if (targets.ui != nullptr && !Related(*targets.ui, object)) {
            other = targets.ui;
        }
    } else if (targets.blocker != nullptr) {
        other = targets.blocker;
    } else if (targets.world != nullptr && !Related(*targets.world, object)) {
        other = targets.world;
    }
    if (other == nullptr) {
        return {};
    }
    return InputResult::Fail(std::string(verb) + " on \"" + std::string(name) + "\" lands on \"" +
                             other->Name() + "\"");
}

InputResult HeadlessRuntime::Tap(std::string_view name) {
    engine::Vector2 point;
    if (auto result = PointOf(name, point); !result) {
        return result;
    }
    if (auto result = Lands("tap", name, point); !result) {
        return result;
    }
    TapAt(point);
    return {};
}

void HeadlessRuntime::TapAt(engine::Vector2 screen) {
    // Press and release are both queued before the single step, so a tap takes one frame, while
    // Press followed by Release takes two.
    runtime_->Input().Press(screen);
    runtime_->Input().Release(screen);
    Step();
}

void HeadlessRuntime::PressBack() {
    runtime_->Post(platform::WindowEvent{platform::WindowEvent::Kind::Back});
    Step();
}

InputResult HeadlessRuntime::Press(std::string_view name) {
    engine::Vector2 point;
    if (auto result = PointOf(name, point); !result) {
        return result;
    }
    if (auto result = Lands("press", name, point); !result) {
        return result;
    }
    runtime_->Input().Press(point);
    Step();
    return {};
}

// There is no Lands check, unlike in Press, so a release may end over another object. The point is
// looked up afresh and follows an object that moved since the press.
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
    // Only the presence of a UI layer is tested. Success means that the text was queued and a
    // frame ran, not that a field took it.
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
    // Gives the same empty answer for a missing object and for a runtime without a UI layer.
    if (object == nullptr || ui == nullptr) {
        return std::nullopt;
    }
    return ui->LabelText(*object);
}

std::vector<std::string> HeadlessRuntime::LoadAtlases(const std::filesystem::path& assetDir) {
    return runtime_->Get<engine::SpriteLibrary>().LoadAtlasFolder(assetDir);
}

}  // namespace backends::headless
