/*
 * Start logs at once and launches a routine that logs again after one game second, while Released
 * flips the state, swaps the sprite and restarts the scale animation.
 */
#include "tests/backends/sdl/demo/DemoCard.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace backends::sdl::demo {

void DemoCard::Start() {
    GetRuntime().Log().Info("Demo scene started");
    StartRoutine(AnnounceAfterOneSecond());
}

engine::Routine DemoCard::AnnounceAfterOneSecond() {
    co_await engine::WaitGameSeconds(1.0);
    GetRuntime().Log().Info("Demo: one second passed");
}

void DemoCard::Released() {
    faceUp_ = !faceUp_;
    ++turns_;
    if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(faceUp_ ? face_ : back_);
    }
    engine::TweenOptions pulse;
    pulse.loops = 1;
    pulse.loopMode = engine::LoopMode::Yoyo;
    // Running tweens are stopped before the scale is reset. Otherwise a quick second release would
    // start its pulse from a partly grown card, or the old tween would overwrite the reset.
    GetRuntime().Tweens().KillAll(Owner());
    Owner().Transform().SetLocalScale(engine::Vector3::One());
    GetRuntime().Tweens().Scale(Owner(), {1.1f, 1.1f, 1.0f}, 0.1, pulse);
    GetRuntime().Log().Info(faceUp_ ? "Demo: card face up" : "Demo: card face down");
}

}  // namespace backends::sdl::demo
