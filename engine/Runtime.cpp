/*
 * Builds the engine's services and drives them one frame at a time. Outside events are queued and
 * picked up at a fixed point in Step: window events by DrainPlatform, other input by the router.
 * Two flags carry a quit: quitRequested_ marks the wish and is acted on by Step, while quit_ marks
 * that Quit has begun and stops later steps. Hooks can find their runtime through the shared
 * current pointer, so Step, Quit and the destructor set it before running them.
 */
#include "engine/Runtime.h"

#include <exception>
#include <random>
#include <stdexcept>

#include "engine/FrameDrawer.h"
#include "engine/detail/Lifecycle.h"

namespace engine {
namespace {

Runtime* current = nullptr;

std::uint64_t OperatingSystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32U) ^ device();
}

}  // namespace

Runtime::Runtime() : Runtime(OperatingSystemSeed()) {}

Runtime::Runtime(std::uint64_t seed)
    : random_(seed),
      input_(*this),
      calls_(clock_),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<engine::Tweens>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    if (current == nullptr) {
        current = this;
    }
}

Runtime::~Runtime() {
    // Hooks and destructors run below may look up the current runtime, so this one takes over for
    // the duration and the earlier one is put back.
    Runtime* previous = current;
    current = this;
    // Without an earlier Quit the objects are still torn down, but no quit hooks or quit actions
    // run.
    if (!quit_) {
        scenes_->UnloadEverything();
    }
    scenes_.reset();
    tweens_.reset();
    routines_.reset();
    // Services go in reverse order of creation: later ones may use earlier ones.
    registry_.clear();
    // Popped one by one because std::vector leaves the order of destruction in clear unspecified.
    while (!entries_.empty()) {
        entries_.pop_back();
    }
    current = previous == this ? nullptr : previous;
}

Runtime& Runtime::Current() {
    if (current == nullptr) {
        throw std::logic_error("no current runtime: make one before using the engine");
    }
    return *current;
}

Runtime* Runtime::CurrentOrNull() {
    return current;
}

void Runtime::MakeCurrent() {
    current = this;
}

void Runtime::Step(double realSeconds) {
    if (quit_) {
        return;
    }
    MakeCurrent();
    inFrame_ = true;
    clock_.Advance(realSeconds);
    step_ = FrameStep::SceneLoad;
    scenes_->PerformPendingLoad();
    step_ = FrameStep::Start;
    detail::Lifecycle::StartPending(*this);
    step_ = FrameStep::Platform;
    DrainPlatform();
    // A quit known by now skips everything from input to draw. One asked for during the updates
    // lets the frame run on through its draw.
    if (!quitRequested_) {
        step_ = FrameStep::Input;
        input_.Route();
        step_ = FrameStep::Update;
        detail::Lifecycle::UpdateAll(*this, updateScratch_);
        step_ = FrameStep::Routines;
        routines_->ResumeDue();
        tweens_->Advance();
        calls_.RunDue();
        step_ = FrameStep::EndOfFrame;
        routines_->ResumeEndOfFrame();
        detail::Lifecycle::PerformDestroys(*this);
        step_ = FrameStep::Draw;
        if (auto* drawer = Find<FrameDrawer>()) {
            drawer->DrawFrame(*this);
        }
    }
    step_ = FrameStep::None;
    // Cleared before Quit, which would otherwise only set the request again.
    inFrame_ = false;
    if (quitRequested_) {
        Quit();
    }
}

void Runtime::DrainPlatform() {
    mainQueue_.Drain();
    for (const auto& poll : platformPolls_) {
        poll();
    }
    // Comes before the queued events, so a focus loss already waiting is delivered after the first
    // focus gain.
    if (!focusDelivered_) {
        focusDelivered_ = true;
        Broadcast([](Component& component) { detail::Lifecycle::Focus(component, true); });
    }
    // Swapped out, so events posted by a hook during delivery wait for the next frame, while those
    // posted by the queue or a poll above still go out now.
    auto events = std::exchange(windowEvents_, {});
    for (const auto& event : events) {
        DeliverWindowEvent(event);
    }
}

void Runtime::DeliverWindowEvent(const platform::WindowEvent& event) {
    using Kind = platform::WindowEvent::Kind;
    switch (event.kind) {
        case Kind::FocusGained:
        case Kind::FocusLost: {
            const bool focused = event.kind == Kind::FocusGained;
            Broadcast([focused](Component& c) { detail::Lifecycle::Focus(c, focused); });
            break;
        }
        case Kind::Minimised:
        case Kind::Restored: {
            const bool paused = event.kind == Kind::Minimised;
            Broadcast([paused](Component& c) { detail::Lifecycle::Pause(c, paused); });
            break;
        }
        case Kind::Resized:
            screen_.SetSize(event.width, event.height);
            break;
        case Kind::Quit:
            quitRequested_ = true;
            break;
        case Kind::Back:
            if (backKeyHandler_) {
                backKeyHandler_();
            }
            break;
    }
}

void Runtime::Broadcast(const std::function<void(Component&)>& call) {
    // Handles are gathered first, so a hook may destroy or create objects without upsetting the
    // walk; a component gone by its turn is skipped and a new one is not called.
    std::vector<Handle<Component>> targets;
    scenes_->VisitActive([&targets](GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            targets.emplace_back(object.ComponentAt(i));
        }
        return false;
    });
    for (const auto& handle : targets) {
        if (Component* component = handle.Get()) {
            call(*component);
        }
    }
}

void Runtime::Post(const platform::InputEvent& event) {
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, platform::WindowEvent>) {
                windowEvents_.push_back(e);
            } else {
                input_.Push(e);
            }
        },
        event);
}

void Runtime::PostPause(bool paused) {
    windowEvents_.push_back(
        {paused ? platform::WindowEvent::Kind::Minimised : platform::WindowEvent::Kind::Restored});
}

void Runtime::PostFocus(bool focused) {
    windowEvents_.push_back({focused ? platform::WindowEvent::Kind::FocusGained
                                     : platform::WindowEvent::Kind::FocusLost});
}

void Runtime::RequestQuit() {
    quitRequested_ = true;
}

void Runtime::Quit() {
    if (quit_) {
        return;
    }
    // The frame's steps still work on the objects, so the quit waits until Step has finished them.
    if (inFrame_) {
        quitRequested_ = true;
        return;
    }
    MakeCurrent();
    // Set before the hooks, so a hook that calls Quit returns at once instead of starting over.
    quit_ = true;
    Broadcast([](Component& component) { detail::Lifecycle::Quit(component); });
    scenes_->UnloadEverything();
    for (auto& action : quitActions_) {
        // A std::exception from one action is logged and the later ones still run.
        try {
            action();
        } catch (const std::exception& error) {
            log_.Error(std::string("Quit action failed: ") + error.what());
        }
    }
}

void Runtime::AtQuit(std::function<void()> action) {
    quitActions_.push_back(std::move(action));
}

void Runtime::AddPlatformPoll(std::function<void()> poll) {
    platformPolls_.push_back(std::move(poll));
}

}  // namespace engine
