#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/video/TextStyle.h"

namespace engine {
class Runtime;
}

// Building blocks of the menu scene's UI, in canvas units of the 540 × 960 reference screen.
namespace zumbra::scenes::menu {

// Ink on the light panels; MenuTheme swaps it for the dark panels' ink.
inline constexpr engine::Color panelInkLight{0.227f, 0.180f, 0.133f, 1.0f};
inline constexpr engine::Color panelInkDark{0.925f, 0.902f, 0.855f, 1.0f};
inline constexpr engine::Color buttonInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color headerInk{0.949f, 0.788f, 0.298f, 1.0f};

// The sprite of `baseName` + "_light"; MenuTheme finds the "_dark" twin by name.
[[nodiscard]] const engine::Sprite* Themed(engine::Runtime& runtime, std::string_view baseName);
[[nodiscard]] const engine::Sprite* SpriteNamed(engine::Runtime& runtime, std::string_view name);

// A child centred at `centre` from the parent's centre.
engine::GameObject& Element(engine::GameObject& parent, std::string name, engine::Vector2 centre,
                            engine::Vector2 size);
// A child covering its parent.
engine::GameObject& Stretched(engine::GameObject& parent, std::string name);

engine::ui::Image& AddImage(engine::GameObject& object, const engine::Sprite* sprite,
                            bool raycast = false);
engine::ui::Label& AddLabel(engine::GameObject& object, int size, engine::Color color,
                            platform::TextAlignment alignment, bool bold = false,
                            std::string text = {});

struct MadeButton {
    engine::ui::Button* button;
    engine::ui::Label* caption;
};
// A picture button with a caption label child "Text" (best fit inside its padding).
MadeButton AddTextButton(engine::GameObject& parent, std::string name, const engine::Sprite* sprite,
                         engine::Vector2 centre, engine::Vector2 size, int fontSize);
// A round button with an icon child.
engine::ui::Button& AddIconButton(engine::Runtime& runtime, engine::GameObject& parent,
                                  std::string name, std::string_view icon, engine::Vector2 centre,
                                  float diameter);

}  // namespace zumbra::scenes::menu
