#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/DelayedCalls.h"
#include "engine/InputRouter.h"
#include "engine/LogSink.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "platform/MainThreadQueue.h"
#include "platform/video/InputEvent.h"

namespace engine {

namespace detail {
class Lifecycle;
}

// The eight steps of a frame, in order; None outside Step.
enum class FrameStep {
    None,
    SceneLoad,
    Start,
    Platform,
    Input,
    Update,
    Routines,
    EndOfFrame,
    Draw
};

// Everything process-wide: clocks, random source, log, scenes, input, the main-thread queue and
// a typed registry for the rest (the event bus, keep-one instances, services, statics), so the
// engine knows no app names. A program has one; a test may make several and step them in turn.
//
// One call of Step runs one frame, on the main thread, in this order:
//   1. the scene load asked for last frame, if any (see SceneManager);
//   2. start: every component that became active and has not started, starts (repeated until
//      none is left, so what a start shows starts in the same pass);
//   3. the platform: the main-thread queue, then window events (pause, focus, quit); focus(true)
//      reaches every component after the first start pass;
//   4. input routing (InputRouter);
//   5. update of every enabled component of an active object, in hierarchy order;
//   6. routines whose wait is over, in the order they were started; then tweens; then delayed
//      calls;
//   7. end of frame: end-of-frame waits, then the destroys asked for this frame;
//   8. draw (FrameDrawer), when one is installed.
class Runtime {
public:
    // Seeds the random source from the operating system.
    Runtime();
    explicit Runtime(std::uint64_t seed);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // Destroys every object (their components become inactive and are destroyed), ends every
    // routine, then the registry entries in reverse order of creation.
    ~Runtime();

    // The runtime that static-like lookups resolve through: the one last made current, by
    // MakeCurrent, by Step, or by being the first constructed. Main thread only. Throws
    // std::logic_error when there is none.
    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static Runtime* CurrentOrNull();
    void MakeCurrent();

    // The entry of type T, made on first use (from Runtime& when T takes one, else default).
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) {
            return *found;
        }
        if constexpr (std::is_constructible_v<T, Runtime&>) {
            return Set<T>(std::make_unique<T>(*this));
        } else {
            return Set<T>(std::make_unique<T>());
        }
    }
    // Null when there is none.
    template <class T>
    [[nodiscard]] T* Find() const {
        auto found = registry_.find(Key<T>());
        return found == registry_.end() ? nullptr : static_cast<T*>(found->second->Get());
    }
    // Installs (or replaces) the entry of type T; an implementation of an interface is
    // installed under the interface: Set<platform::PreferencesStore>(std::make_unique<File>()).
    template <class T>
    T& Set(std::unique_ptr<T> value) {
        T& installed = *value;
        Remove<T>();
        auto holder = std::make_unique<Holder<T>>(std::move(value));
        registry_[Key<T>()] = holder.get();
        entries_.push_back(std::move(holder));
        return installed;
    }
    template <class T>
    void Remove() {
        auto found = registry_.find(Key<T>());
        if (found == registry_.end()) {
            return;
        }
        HolderBase* holder = found->second;
        registry_.erase(found);
        std::erase_if(entries_, [holder](const auto& entry) { return entry.get() == holder; });
    }

    [[nodiscard]] Clock& Time() { return clock_; }
    [[nodiscard]] const Clock& Time() const { return clock_; }
    [[nodiscard]] Random& Rng() { return random_; }
    [[nodiscard]] LogSink& Log() { return log_; }
    [[nodiscard]] const LogSink& Log() const { return log_; }
    [[nodiscard]] SceneManager& Scenes() { return *scenes_; }
    [[nodiscard]] const SceneManager& Scenes() const { return *scenes_; }
    [[nodiscard]] platform::MainThreadQueue& MainQueue() { return mainQueue_; }
    [[nodiscard]] InputRouter& Input() { return input_; }
    [[nodiscard]] engine::Screen& Screen() { return screen_; }
    [[nodiscard]] const engine::Screen& Screen() const { return screen_; }
    [[nodiscard]] RoutineScheduler& Routines() { return *routines_; }
    [[nodiscard]] DelayedCalls& Calls() { return calls_; }
    [[nodiscard]] engine::Tweens& Tweens() { return *tweens_; }

    // Runs one frame that lasted `realSeconds` (see the class comment). Does nothing once the
    // runtime has quit.
    void Step(double realSeconds);
    [[nodiscard]] bool Running() const { return !quit_; }
    // The step the frame is in (diagnostics and tests).
    [[nodiscard]] FrameStep CurrentStep() const { return step_; }

    // From a window backend: window events are delivered in step 3, the rest routed in step 4.
    void Post(const platform::InputEvent& event);
    // The app pauses or resumes, gains or loses focus (a phone's lifecycle), in step 3.
    void PostPause(bool paused);
    void PostFocus(bool focused);
    // Quits at the end of the current frame, or in the next frame's platform step when asked
    // between frames.
    void RequestQuit();
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    // Quits now: every active component's ApplicationQuit, then every object becomes inactive
    // and is destroyed, then the quit actions run (the final save of the preferences).
    void Quit();
    void AtQuit(std::function<void()> action);
    // What the back key does (the app decides: the engine knows no screens); delivered in step 3.
    void SetBackKeyHandler(std::function<void()> handler) { backKeyHandler_ = std::move(handler); }
    // Runs in every platform step after the main-thread queue (an HTTP client's poll). The
    // function must stay valid for the runtime's life (a registry entry's member is).
    void AddPlatformPoll(std::function<void()> poll);

private:
    friend class detail::Lifecycle;

    class HolderBase {
    public:
        HolderBase() = default;
        HolderBase(const HolderBase&) = delete;
        HolderBase& operator=(const HolderBase&) = delete;
        virtual ~HolderBase() = default;
        [[nodiscard]] virtual void* Get() const = 0;
    };
    template <class T>
    class Holder final : public HolderBase {
    public:
        explicit Holder(std::unique_ptr<T> value) : value_(std::move(value)) {}
        [[nodiscard]] void* Get() const override { return value_.get(); }

    private:
        std::unique_ptr<T> value_;
    };
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    void DrainPlatform();
    void DeliverWindowEvent(const platform::WindowEvent& event);
    void Broadcast(const std::function<void(Component&)>& call);

    Clock clock_;
    Random random_;
    LogSink log_;
    platform::MainThreadQueue mainQueue_;
    engine::Screen screen_;
    InputRouter input_;
    DelayedCalls calls_;
    std::unordered_map<const void*, HolderBase*> registry_;
    std::vector<std::unique_ptr<HolderBase>> entries_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<engine::Tweens> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<platform::WindowEvent> windowEvents_;
    std::vector<std::function<void()>> quitActions_;
    std::function<void()> backKeyHandler_;
    std::vector<std::function<void()>> platformPolls_;
    std::vector<Component*> updateScratch_;
    bool inFrame_ = false;
    FrameStep step_ = FrameStep::None;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool focusDelivered_ = false;
};

}  // namespace engine
