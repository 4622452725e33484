#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

namespace detail {

struct RoutineRecord;

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

// Parks the running routine of `record` at `leaf` until `spec` is over (RoutineScheduler.cpp).
void Suspend(RoutineRecord& record, std::coroutine_handle<> leaf, WaitSpec spec);
// Logs the exception that escaped a routine body and ends the routine at once.
void Fail(RoutineRecord* record, std::exception_ptr error) noexcept;

}  // namespace detail

// A timed sequence run by the frame loop: a C++20 coroutine returning Routine, started with
// Component::StartRoutine. The Routine owns its coroutine frame and destroys it in its
// destructor, so a routine that is never started never runs, and ending a routine (it returns,
// it is stopped, its host object is deactivated or destroyed, its scene is left) destroys its
// frame: RAII guards in the body are its clean-up, and they may call any engine operation.
//
// Inside a routine, co_await one of the waits below, or another Routine: that nested routine
// runs its first step at once and the awaiting one goes on, in the same step, when it ends.
//
// Rules for writing one (coroutine frames outlive the call that made them):
// - no capturing lambdas as routines, and no reference or pointer parameters that may dangle:
//   take values, or a Handle<T> to scene objects and check it after each wait;
// - a routine that ends itself or its host ends at its next suspension;
// - with GCC 12, a lambda written inside a co_await expression is destroyed twice, so a
//   condition that captures anything with a destructor (a Handle, a shared_ptr, a string) is
//   made first and awaited after:
//       engine::Wait answered = engine::WaitUntil([request] { return request->Done(); });
//       co_await answered;
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType done) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        bool failed = false;

        Routine get_return_object() noexcept { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept {
            failed = true;
            detail::Fail(record, std::current_exception());
        }
    };

    class NestedAwaiter;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool Done() const { return handle_ && handle_.done(); }

    NestedAwaiter operator co_await() && noexcept;

    // For the scheduler: gives up ownership of the frame.
    [[nodiscard]] HandleType Release() noexcept { return std::exchange(handle_, {}); }

private:
    friend class NestedAwaiter;

    explicit Routine(HandleType handle) : handle_(handle) {}
    void Reset() noexcept {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    HandleType handle_;
};

// Runs a nested routine inside the awaiting one: same record, resumed by the scheduler where the
// nested one waits, and the awaiting one goes on when it ends.
class Routine::NestedAwaiter {
public:
    explicit NestedAwaiter(Routine nested) : nested_(std::move(nested)) {}

    [[nodiscard]] bool await_ready() const noexcept {
        return !nested_.handle_ || nested_.handle_.done();
    }
    std::coroutine_handle<> await_suspend(HandleType outer) noexcept {
        auto& promise = nested_.handle_.promise();
        promise.record = outer.promise().record;
        promise.continuation = outer;
        return nested_.handle_;
    }
    void await_resume() const noexcept {}

private:
    Routine nested_;
};

inline Routine::NestedAwaiter Routine::operator co_await() && noexcept {
    return NestedAwaiter(std::move(*this));
}

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType done) noexcept {
    auto& promise = done.promise();
    if (promise.continuation && !promise.failed) {
        return promise.continuation;
    }
    return std::noop_coroutine();
}

// What a routine awaits. Where each one resumes (frame steps as in the frame loop):
// - NextFrame(): step 6 of the next frame, wherever it was issued, also at time scale 0;
// - WaitGameSeconds(n) / WaitRealSeconds(n): measured from that clock's value in the frame the
//   wait began; resumes in the first step 6 of a later frame where the clock has reached it
//   (n <= 0 is the next frame); game seconds do not pass at time scale 0;
// - EndOfFrame(): step 7 of this frame; a wait issued during step 7 resumes at the end of the
//   next frame; runs at time scale 0 too;
// - WaitUntil(condition): the condition is tested in step 6 of every later frame; the routine
//   resumes in the first where it holds. Any awaitable completion (an HTTP request, a flag set
//   by a callback) is awaited through it.
// When a wait ends, the code after it runs inside that same step.
class Wait {
public:
    explicit Wait(detail::WaitSpec spec) : spec_(std::move(spec)) {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType routine) {
        detail::Suspend(*routine.promise().record, routine, std::move(spec_));
    }
    void await_resume() const noexcept {}

private:
    detail::WaitSpec spec_;
};

[[nodiscard]] inline Wait NextFrame() {
    return Wait({detail::WaitKind::NextFrame, 0.0, {}});
}
[[nodiscard]] inline Wait WaitGameSeconds(double seconds) {
    return Wait({detail::WaitKind::GameSeconds, seconds, {}});
}
[[nodiscard]] inline Wait WaitRealSeconds(double seconds) {
    return Wait({detail::WaitKind::RealSeconds, seconds, {}});
}
[[nodiscard]] inline Wait EndOfFrame() {
    return Wait({detail::WaitKind::EndOfFrame, 0.0, {}});
}
[[nodiscard]] inline Wait WaitUntil(std::function<bool()> condition) {
    return Wait({detail::WaitKind::Until, 0.0, std::move(condition)});
}

// Names a started routine so it can be stopped. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record)
        : record_(std::move(record)) {}

    // True until the routine has ended (returned, been stopped, lost its host).
    [[nodiscard]] bool Running() const;
    [[nodiscard]] const std::weak_ptr<detail::RoutineRecord>& Record() const { return record_; }

private:
    std::weak_ptr<detail::RoutineRecord> record_;
};

}  // namespace engine
