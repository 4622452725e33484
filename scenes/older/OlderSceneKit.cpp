/*
 * Supplies the older scenes with sprites, world-space canvases, labels and buttons, and with the
 * measurements their layout depends on. Pictures are placed in world units, while text and buttons
 * hang under canvases whose small scale turns canvas units into world units. SixteenUnitsTall and
 * FittedExtent work together: the first gives a background of known drawn height, the second
 * predicts its size after fitting, so a scene can set up its camera beforehand.
 */
#include "scenes/older/OlderSceneKit.h"

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/OlderLayout.h"
#include "platform/DeviceServices.h"

namespace zumbra::scenes::older {

namespace {

constexpr float tallUnits = 16.0F;
constexpr float c = Marrowgate::UI::olderCanvasUnit;

}  // namespace

const engine::Sprite* Art(engine::Runtime& runtime, const std::string& name) {
    const engine::Sprite* sprite = runtime.Get<engine::SpriteLibrary>().Find(name);
    if (sprite == nullptr) {
        runtime.Log().Warning("Older scene: no sprite named \"" + name + "\"");
    }
    return sprite;
}

// Registers a second sprite over the same atlas rectangle, changing only its pivot and pixels per
// unit. A 1080 × 1920 picture gets 1920 / 16 = 120 pixels per unit and so measures 9 × 16 world
// units.
const engine::Sprite* SixteenUnitsTall(engine::Runtime& runtime, const std::string& name) {
    auto& library = runtime.Get<engine::SpriteLibrary>();
    const std::string tall = name + "_16u";
    // A later call for the same picture finds the entry added earlier and does not index it again.
    if (const engine::Sprite* known = library.Find(tall)) {
        return known;
    }
    const engine::Sprite* source = Art(runtime, name);
    // A missing or zero-height picture gives null, because no usable pixels per unit can be
    // derived from it; callers need their own fallback size.
    if (source == nullptr || source->rect.height <= 0) {
        return nullptr;
    }
    // The doubled braces after "sprites" make its value an array holding one object, not an object
    // itself.
    const nlohmann::json index{
        {"image", source->atlas + ".png"},
        {"sprites",
         {{{"name", tall},
           {"x", source->rect.x},
           {"y", source->rect.y},
           {"w", source->rect.width},
           {"h", source->rect.height},
           {"pivotX", 0.5},
           {"pivotY", 0.5},
           {"pixelsPerUnit", static_cast<float>(source->rect.height) / tallUnits}}}}};
    if (auto error = library.AddIndex(source->atlas, index.dump())) {
        runtime.Log().Error(*error);
        // If indexing fails, the original sprite still gives a picture, but at its own scale, so
        // its height need not be 16 units.
        return source;
    }
    return library.Find(tall);
}

bool OnPhone(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    // Without device services the answer is no, and FittedExtent then asks for the non-phone fit.
    return device != nullptr && (device->Platform() == platform::PlatformKind::Android ||
                                 device->Platform() == platform::PlatformKind::IPhone);
}

engine::Vector2 FittedExtent(engine::Runtime& runtime, engine::Vector2 atScaleOne) {
    const engine::Screen& screen = runtime.Screen();
    const auto scale = Marrowgate::UI::OlderFitScale(
        OnPhone(runtime), atScaleOne,
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // When no scale comes back, the size at scale one is returned unchanged.
    return scale ? engine::Vector2{atScaleOne.x * scale->x, atScaleOne.y * scale->y} : atScaleOne;
}

// Maps the device's language name to the ending used in picture names. A language outside the
// list, or a device that can't be asked, ends in "en".
std::string LanguageSuffix(engine::Runtime& runtime) {
    const auto* device = runtime.Find<platform::DeviceServices>();
    const std::string language = device == nullptr ? "English" : device->SystemLanguage();
    if (language == "German") {
        return "de";
    }
    if (language == "Portuguese") {
        return "pt";
    }
    if (language == "French") {
        return "fr";
    }
    if (language == "Italian") {
        return "it";
    }
    if (language == "Spanish") {
        return "es";
    }
    return "en";
}

engine::SpriteRenderer& Picture(engine::GameObject& object, const engine::Sprite* sprite, int order,
                                bool enabled) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    renderer.SetEnabled(enabled);
    return renderer;
}

engine::GameObject& PictureObject(engine::Scene& scene, std::string name,
                                  const engine::Sprite* sprite, int order, engine::Vector2 at,
                                  bool enabled) {
    engine::GameObject& object = scene.CreateObject(std::move(name));
    object.Transform().SetPosition({at.x, at.y, 0.0F});
    Picture(object, sprite, order, enabled);
    return object;
}

engine::GameObject& PictureChild(engine::GameObject& parent, std::string name,
                                 const engine::Sprite* sprite, int order, engine::Vector2 at,
                                 bool enabled) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    // The position is a world point, not an offset from the parent.
    object.Transform().SetPosition({at.x, at.y, 0.0F});
    Picture(object, sprite, order, enabled);
    return object;
}

// Sets the same factor on both axes to keep the proportions: a picture 2 units wide asked to be 3
// wide gets 1.5. The factor replaces any earlier local scale. An object without a renderer or
// sprite, or with a zero-width sprite, is left as it was, which also avoids dividing by zero.
void ScaleToWidth(engine::GameObject& object, float width) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer == nullptr ? nullptr : renderer->GetSprite();
    if (sprite != nullptr && sprite->WorldSize().x > 0.0F) {
        const float factor = width / sprite->WorldSize().x;
        object.Transform().SetLocalScale({factor, factor, 1.0F});
    }
}

namespace {

void MakeWorldCanvas(engine::GameObject& object, int order) {
    // The canvas rectangle has no size of its own; children are placed by world point, so nothing
    // is measured from its edges.
    object.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0.0F, 0.0F});
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetMode(engine::ui::Canvas::RenderMode::World);
    canvas.SetSortingOrder(order);
    // This is a local scale, so a canvas made under a parent has the expected unit only while that
    // parent is at scale one.
    object.Transform().SetLocalScale({c, c, 1.0F});
}

// Halving the scale lets text use larger font sizes for the same drawn size. A width of 300 comes
// out as 300 × 0.0205 / 2 = 3.075 world units.
engine::GameObject& HalfScaleChild(engine::GameObject& canvas, std::string name, engine::Vector2 at,
                                   engine::Vector2 size) {
    engine::GameObject& object = canvas.CreateChild(std::move(name));
    object.AddComponent<engine::ui::RectTransform>().SetSizeDelta(size);
    object.Transform().SetLocalScale({0.5F, 0.5F, 1.0F});
    object.Transform().SetPosition({at.x, at.y, 0.0F});
    return object;
}

}  // namespace

engine::GameObject& WorldCanvas(engine::Scene& scene, std::string name, int order) {
    engine::GameObject& object = scene.CreateObject(std::move(name));
    MakeWorldCanvas(object, order);
    return object;
}

engine::GameObject& WorldCanvasChild(engine::GameObject& parent, std::string name, int order) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    MakeWorldCanvas(object, order);
    return object;
}

float CanvasUnits(float world) {
    return Marrowgate::UI::ToCanvas(world);
}

engine::ui::Label& CanvasLabel(engine::GameObject& canvas, std::string name, engine::Vector2 at,
                               engine::Vector2 size, int fontSize, engine::Color colour) {
    engine::GameObject& object = HalfScaleChild(canvas, std::move(name), at, size);
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    // Wrapping is on by default here; callers that want a single line switch it off afterwards.
    label.SetWrap(true);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& CanvasButton(engine::GameObject& canvas, std::string name, engine::Vector2 at,
                                 engine::Vector2 size, const engine::Sprite* sprite, int fontSize) {
    engine::GameObject& object = HalfScaleChild(canvas, std::move(name), at, size);
    // The image shares the button's object, where WireConnectionErrorPanel looks it up to hide it.
    object.AddComponent<engine::ui::Image>(sprite);
    auto& button = object.AddComponent<engine::ui::Button>();
    // The caption has to remain the first child, since WireConnectionErrorPanel reaches it through
    // Child(0). Its layout stretches it over the whole button.
    engine::GameObject& caption = object.CreateChild("Text");
    caption.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto& label = caption.AddComponent<engine::ui::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    label.SetStyle(platform::FontStyle::Bold);
    label.SetRaycastTarget(false);
    return button;
}

}  // namespace zumbra::scenes::older
