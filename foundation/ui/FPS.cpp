/*
 * Averages the real frame time and draws it as text. Update feeds deltaTime, Text turns it into
 * milliseconds and a rate, and OnGui puts that string on a strip across the top of the screen.
 */
#include "foundation/ui/FPS.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/helpers/KeptInstance.h"

namespace {

constexpr int targetFrameRate = 60;
constexpr engine::Color textColour{0.0F, 0.0F, 0.5F, 1.0F};

}  // namespace

FPS* FPS::Instance() {
    return Marrowgate::Helpers::KeptInstance<FPS>::Find();
}

void FPS::Start() {
    GetRuntime().Time().SetTargetFrameRate(targetFrameRate);
    Marrowgate::Helpers::KeptInstance<FPS>::Claim(*this);
}

void FPS::Update() {
    // Moves a tenth of the way to the newest frame time, so the value climbs from 0: a first frame
    // of 0.02 s gives 0.002, shown as 2.0 ms (500 fps).
    deltaTime += (GetRuntime().Time().UnscaledDeltaTime() - deltaTime) * smoothing;
}

std::string FPS::Text() const {
    // Rounded half away from zero, as the overlay always showed them.
    const double milliseconds = std::round(deltaTime * 10000.0) / 10.0;
    const double framesPerSecond = deltaTime > 0.0 ? std::round(1.0 / deltaTime) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, framesPerSecond);
    return text;
}

void FPS::OnGui(engine::ui::ImmediateGui& gui) {
    const engine::Screen& screen = GetRuntime().Screen();
    // Integer division: a height of 1080 gives 21, and one below 50 gives 0.
    const int h = screen.Height() * 2 / 100;
    if (h <= 0) {
        return;
    }
    gui.Label({0.0F, 0.0F, static_cast<float>(screen.Width()), static_cast<float>(h)}, Text(), h,
              textColour);
}
