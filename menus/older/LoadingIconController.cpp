/*
 * Plays a frame animation in an endless routine. Start copies the device language's frames into
 * `sprites`, with English for languages not listed, and only then starts Animate, which reads
 * them.
 */
#include "menus/older/LoadingIconController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "menus/common/MenuServices.h"

namespace Brontix {

void LoadingIconController::Start() {
    const std::string language = Marrowgate::UI::DeviceLanguage(GetRuntime());
    if (language == "German") {
        sprites = sprites_de;
    } else if (language == "Portuguese") {
        sprites = sprites_pt;
    } else if (language == "French") {
        sprites = sprites_fr;
    } else if (language == "Italian") {
        sprites = sprites_it;
    } else if (language == "Spanish") {
        sprites = sprites_es;
    } else {
        sprites = sprites_en;
    }
    StartRoutine(Animate());
}

engine::Routine LoadingIconController::Animate() {
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    // The image is looked up only without a sprite renderer, so at most one of the two pointers is
    // set. With neither, `shown` stays false and the loop merely waits.
    auto* image = renderer == nullptr ? Owner().GetComponent<engine::ui::Image>() : nullptr;
    while (true) {
        const bool shown =
            renderer != nullptr ? renderer->Enabled() : image != nullptr && image->Enabled();
        if (shown && !sprites.empty()) {
            // `index` is public and may start outside the chosen language's frames, so it is
            // brought back to 0 before use.
            if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
                index = 0;
            }
            const engine::Sprite* frame = sprites[static_cast<std::size_t>(index)];
            if (renderer != nullptr) {
                renderer->SetSprite(frame);
            } else {
                image->SetSprite(frame);
            }
            // Wraps at the end: with 3 frames, 2 is followed by 0. While hidden the index stands
            // still, so the animation resumes where it stopped.
            index = (index + 1) % static_cast<int>(sprites.size());
        }
        co_await engine::WaitGameSeconds(waitTime);
    }
}

}  // namespace Brontix
