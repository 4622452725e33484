#pragma once

#include <string>

namespace engine {
class Runtime;
}

// The sound setting "sound" (1 on, 0 off; absent reads 0) as both options menus switch it.
namespace Marrowgate::UI {

// The caption for the stored setting: the on text unless "sound" is 0.
[[nodiscard]] std::string SoundCaption(engine::Runtime& runtime);

// 1 becomes 0, anything else 1; saves the store and returns the new caption.
std::string ToggleSound(engine::Runtime& runtime);

}  // namespace Marrowgate::UI
