/*
 * Builds the menu's interface pieces as child objects with a RectTransform plus an image, label or
 * button. The button makers stack the simpler helpers: Element places the object, AddImage gives
 * it the surface that takes touches, and a second Element holds the caption or icon. Sprites are
 * looked up by name, and a missing one is logged and passed on as null, so the element is still
 * created.
 */
#include "scenes/menu/MenuWidgets.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace zumbra::scenes::menu {

const engine::Sprite* SpriteNamed(engine::Runtime& runtime, std::string_view name) {
    const engine::Sprite* sprite = runtime.Get<engine::SpriteLibrary>().Find(name);
    if (sprite == nullptr) {
        runtime.Log().Warning("Menu: no sprite " + std::string(name));
    }
    return sprite;
}

const engine::Sprite* Themed(engine::Runtime& runtime, std::string_view baseName) {
    return SpriteNamed(runtime, std::string(baseName) + "_light");
}

engine::GameObject& Element(engine::GameObject& parent, std::string name, engine::Vector2 centre,
                            engine::Vector2 size) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Both anchors and the pivot sit at the middle of the parent, so the position is an offset
    // between centres and the size stays fixed when the parent is resized.
    rect.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    return object;
}

engine::GameObject& Stretched(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // The anchors span the parent's corners and the size delta is zero, so the child follows any
    // change of the parent's size.
    rect.SetLayout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return object;
}

engine::ui::Image& AddImage(engine::GameObject& object, const engine::Sprite* sprite,
                            bool raycast) {
    auto& image = object.AddComponent<engine::ui::Image>(sprite);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::ui::Label& AddLabel(engine::GameObject& object, int size, engine::Color color,
                            platform::TextAlignment alignment, bool bold, std::string text) {
    auto& label = object.AddComponent<engine::ui::Label>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetStyle(bold ? platform::FontStyle::Bold : platform::FontStyle::Regular);
    // Labels never take touches themselves, so a press on a caption reaches the button's image
    // behind it.
    label.SetRaycastTarget(false);
    return label;
}

MadeButton AddTextButton(engine::GameObject& parent, std::string name, const engine::Sprite* sprite,
                         engine::Vector2 centre, engine::Vector2 size, int fontSize) {
    engine::GameObject& object = Element(parent, std::move(name), centre, size);
    AddImage(object, sprite, true);
    auto& button = object.AddComponent<engine::ui::Button>();
    // The caption leaves 20 units free at each side and 8 above and below: a 300 × 60 button gets
    // a 260 × 44 caption. The button must therefore be larger than 40 × 16.
    engine::GameObject& text =
        Element(object, "Text", {0.0f, 2.0f}, {size.x - 40.0f, size.y - 16.0f});
    auto& caption =
        AddLabel(text, fontSize, buttonInk, platform::TextAlignment::MiddleCenter, true);
    // Long captions shrink from fontSize, the upper limit, down to 10 to fit the padded box.
    caption.SetBestFit(true);
    caption.SetBestFitMinSize(10);
    caption.SetBestFitMaxSize(fontSize);
    return {&button, &caption};
}

engine::ui::Button& AddIconButton(engine::Runtime& runtime, engine::GameObject& parent,
                                  std::string name, std::string_view icon, engine::Vector2 centre,
                                  float diameter) {
    engine::GameObject& object = Element(parent, std::move(name), centre, {diameter, diameter});
    AddImage(object, Themed(runtime, "button_round"), true);
    auto& button = object.AddComponent<engine::ui::Button>();
    // The icon covers 62% of the diameter, so a button 100 units across gets a 62 × 62 icon. Its
    // image keeps the default raycast of false, which leaves the round picture as the touch
    // target.
    engine::GameObject& picture =
        Element(object, "Icon", {0.0f, 0.0f}, {diameter * 0.62f, diameter * 0.62f});
    AddImage(picture, Themed(runtime, "icon_" + std::string(icon)));
    return button;
}

}  // namespace zumbra::scenes::menu
