/*
 * Runs timed animations on game objects. The factory methods go through Add, which stores a shared
 * state in tweens_ and returns a handle that refers to it weakly. Advance moves each state along
 * and passes the eased progress to its apply function. Killing only sets a flag; Advance erases
 * flagged states after its loop, so an apply function can kill tweens while the loop runs.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Fadable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

namespace detail {

struct TweenState {
    Handle<GameObject> target;
    double duration = 0.0;
    // Time within the current run, not since the tween was created.
    double elapsed = 0.0;
    std::uint64_t createdFrame = 0;
    // Runs still to come after the current one: 2 gives three runs in total, and a negative count
    // repeats without end.
    int loopsLeft = 0;
    bool forward = true;
    bool killed = false;
    TweenOptions options;
    std::function<void(float)> apply;
};

}  // namespace detail

namespace {

float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // Overshoots before settling: t = 0.5 gives about 1.09, so apply functions can receive
            // values above 1, or below 0 on a backward run.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

std::function<void(float)> TransformLerp(GameObject& target, Vector3 from, Vector3 to,
                                         void (Transform::*set)(Vector3)) {
    // The object is looked up through its handle on each call, while `from` and `to` stay as they
    // were at creation.
    return [handle = target.GetHandle(), from, to, set](float t) {
        if (GameObject* object = handle.Get()) {
            (object->Transform().*set)(Lerp(from, to, t));
        }
    };
}

}  // namespace

void TweenHandle::Kill() {
    if (auto state = state_.lock()) {
        state->killed = true;
    }
}

bool TweenHandle::Alive() const {
    auto state = state_.lock();
    // A tween whose target is gone counts as dead at once, even before Advance erases it.
    return state && !state->killed && state->target;
}

Tweens::Tweens(Runtime& runtime) : runtime_(&runtime) {}

Tweens::~Tweens() = default;

TweenHandle Tweens::Add(GameObject& target, double seconds, std::function<void(float)> apply,
                        TweenOptions options) {
    auto state = std::make_shared<detail::TweenState>();
    state->target = target.GetHandle();
    // Negative times become 0, which Advance treats as a run that is over on its first step.
    state->duration = std::max(0.0, seconds);
    state->createdFrame = runtime_->Time().FrameCount();
    state->loopsLeft = options.loops;
    state->options = std::move(options);
    state->apply = std::move(apply);
    tweens_.push_back(state);
    return TweenHandle(state);
}

TweenHandle Tweens::Value(GameObject& target, float from, float to, double seconds,
                          std::function<void(float)> apply, TweenOptions options) {
    return Add(
        target, seconds,
        [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); },
        std::move(options));
}

TweenHandle Tweens::Scale(GameObject& target, Vector3 to, double seconds, TweenOptions options) {
    return Add(
        target, seconds,
        TransformLerp(target, target.Transform().LocalScale(), to, &Transform::SetLocalScale),
        std::move(options));
}

TweenHandle Tweens::Position(GameObject& target, Vector3 to, double seconds, TweenOptions options) {
    return Add(
        target, seconds,
        TransformLerp(target, target.Transform().LocalPosition(), to, &Transform::SetLocalPosition),
        std::move(options));
}

TweenHandle Tweens::Alpha(GameObject& target, float to, double seconds, TweenOptions options) {
    Fadable* fadable = target.GetComponent<Fadable>();
    // Without a Fadable both ends equal `to`, so one added later is simply set to that value.
    const float from = fadable != nullptr ? fadable->Alpha() : to;
    return Add(
        target, seconds,
        [handle = target.GetHandle(), from, to](float t) {
            if (GameObject* object = handle.Get()) {
                if (auto* found = object->GetComponent<Fadable>()) {
                    found->SetAlpha(from + (to - from) * t);
                }
            }
        },
        std::move(options));
}

void Tweens::KillAll(const GameObject& target) {
    for (auto& state : tweens_) {
        if (state->target.Get() == &target) {
            state->killed = true;
        }
    }
}

std::size_t Tweens::RunningCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        tweens_, [](const auto& state) { return !state->killed && state->target; }));
}

void Tweens::Advance() {
    const Clock& clock = runtime_->Time();
    // Taken before the loop, so tweens added by an apply function wait for a later Advance.
    const std::size_t count = tweens_.size();
    std::vector<std::function<void()>> completions;
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Copying the pointer keeps the state alive and reachable if apply adds a tween and
        // tweens_ reallocates.
        auto state = tweens_[i];
        GameObject* target = state->target.Get();
        if (state->killed || target == nullptr) {
            state->killed = true;
            continue;
        }
        // A tween does not move in the frame that created it. An inactive target pauses it, since
        // elapsed stays as it is.
        if (state->createdFrame >= clock.FrameCount() || !target->ActiveInHierarchy()) {
            continue;
        }
        state->elapsed +=
            state->options.clock == ClockKind::Game ? clock.DeltaTime() : clock.UnscaledDeltaTime();
        const bool runOver = state->elapsed >= state->duration;
        const double progress =
            state->duration > 0.0 ? std::min(1.0, state->elapsed / state->duration) : 1.0;
        const float eased = Eased(state->options.ease, static_cast<float>(progress));
        // A backward run mirrors the eased value: 0.25 becomes 0.75.
        state->apply(state->forward ? eased : 1.0f - eased);
        // The second test catches a kill made inside apply, which must prevent both another loop
        // and the completion.
        if (!runOver || state->killed) {
            continue;
        }
        if (state->loopsLeft != 0) {
            if (state->loopsLeft > 0) {
                --state->loopsLeft;
            }
            // Carries the overshoot into the next run so that loops do not drift: 0.6 elapsed of
            // 0.5 leaves 0.1.
            state->elapsed = state->duration > 0.0 ? state->elapsed - state->duration : 0.0;
            if (state->options.loopMode == LoopMode::Yoyo) {
                state->forward = !state->forward;
            }
            continue;
        }
        state->killed = true;
        if (state->options.onComplete) {
            // Held back until the loop is over and the list is pruned, so a completion can freely
            // add tweens, and its own is no longer alive.
            completions.push_back(std::move(state->options.onComplete));
        }
    }
    std::erase_if(tweens_, [](const auto& state) { return state->killed; });
    for (auto& completion : completions) {
        completion();
    }
}

}  // namespace engine
