/*
 * Slides a panel to a target in ever smaller steps and supplies the measures from which its
 * callers work out that target. GlidePanel loops once a frame, asking NearTarget whether to stop
 * and otherwise moving by GlideStep. The two can also be called on their own by code that runs its
 * own loop.
 */
#include "menus/older/PanelGlide.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace Marrowgate::UI {

namespace {

constexpr double minimumSeconds = 0.2;
constexpr float zeroBand = 0.001f;

}  // namespace

engine::Vector3 GlideStep(engine::Vector3 position, engine::Vector3 target, double frameSeconds,
                          int speed) {
    // At 0.02 s and speed 20 the share is 0.4, so a panel at 0 heading for 10 goes to 4, then to
    // 6.4. The clamp makes a frame of 0.05 s or more land on the target instead of overshooting
    // it.
    const float share =
        static_cast<float>(std::clamp(frameSeconds * static_cast<double>(speed), 0.0, 1.0));
    return {position.x + (target.x - position.x) * share,
            position.y + (target.y - position.y) * share, 0.0f};
}

bool NearTarget(float value, float target) {
    if (target == 0.0f) {
        return std::fabs(value) < zeroBand;
    }
    // Sorting the bounds keeps the band valid for negative targets: for -3 the products are -2.997
    // and -3.003, and the second must be the low end.
    const float low = std::min(target * 0.999f, target * 1.001f);
    const float high = std::max(target * 0.999f, target * 1.001f);
    return value > low && value < high;
}

engine::Routine GlidePanel(engine::Handle<engine::GameObject> panel, engine::Vector3 target,
                           int speed) {
    if (!panel) {
        co_return;
    }
    engine::Runtime& runtime = panel->GetRuntime();
    const double startedAt = runtime.Time().GameTime();
    while (true) {
        // The handle is resolved again after each wait, because the panel may have been destroyed
        // in between.
        engine::GameObject* object = panel.Get();
        if (object == nullptr) {
            co_return;
        }
        engine::Transform& transform = object->Transform();
        const engine::Vector3 now = transform.Position();
        // The test comes before the step, so the exact placing happens a frame after the step that
        // came close enough.
        if (runtime.Time().GameTime() - startedAt > minimumSeconds && NearTarget(now.x, target.x) &&
            NearTarget(now.y, target.y)) {
            transform.SetPosition({target.x, target.y, 0.0f});
            co_return;
        }
        transform.SetPosition(GlideStep(now, target, runtime.Time().DeltaTime(), speed));
        co_await engine::NextFrame();
    }
}

float WorldHeight(const engine::SpriteRenderer* background) {
    if (background == nullptr || background->GetSprite() == nullptr) {
        return 0.0f;
    }
    return background->GetSprite()->WorldSize().y * background->Owner().Transform().LossyScale().y;
}

float WorldWidth(const engine::SpriteRenderer* background) {
    if (background == nullptr || background->GetSprite() == nullptr) {
        return 0.0f;
    }
    return background->GetSprite()->WorldSize().x * background->Owner().Transform().LossyScale().x;
}

engine::Vector3 WorldPosition(const engine::SpriteRenderer* background) {
    return background == nullptr ? engine::Vector3{} : background->Owner().Transform().Position();
}

}  // namespace Marrowgate::UI
