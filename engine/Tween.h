#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {

class GameObject;
class Runtime;

enum class ClockKind { Game, Real };
enum class LoopMode { Restart, Yoyo };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

struct TweenOptions {
    ClockKind clock = ClockKind::Game;
    // Extra runs after the first; -1 repeats without end. With Yoyo each way is one run.
    int loops = 0;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = Ease::Linear;
    // After the last run (never for endless tweens, never when killed).
    std::function<void()> onComplete;
};

namespace detail {
struct TweenState;
}

// Names a running tween so it can be killed. Empty handles are harmless.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Stops it where it is; onComplete does not run.
    void Kill();
    [[nodiscard]] bool Alive() const;

private:
    std::weak_ptr<detail::TweenState> state_;
};

// Tweens of one runtime, advanced in step 6 after the routines. A tween belongs to a target
// object: it dies with it, and does not advance while the target is inactive in the hierarchy.
// "from" values are read when the tween is made.
class Tweens {
public:
    explicit Tweens(Runtime& runtime);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    TweenHandle Value(GameObject& target, float from, float to, double seconds,
                      std::function<void(float)> apply, TweenOptions options = {});
    TweenHandle Scale(GameObject& target, Vector3 to, double seconds, TweenOptions options = {});
    // Local position.
    TweenHandle Position(GameObject& target, Vector3 to, double seconds, TweenOptions options = {});
    // The first Fadable component of the target; nothing happens when it has none.
    TweenHandle Alpha(GameObject& target, float to, double seconds, TweenOptions options = {});

    void KillAll(const GameObject& target);
    [[nodiscard]] std::size_t RunningCount() const;

    // Frame step 6 (tweens part).
    void Advance();

private:
    TweenHandle Add(GameObject& target, double seconds, std::function<void(float)> apply,
                    TweenOptions options);

    Runtime* runtime_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine
