/*
 * Builds the card table's objects in one pass and wires their controllers to one another.
 * BuildCardTable makes sure of the sorting layer, then creates the reference card, the places, the
 * stack, the cards and the animation controller, handing earlier objects to later ones. Pictures
 * come through one shared lookup, and a missing one does not stop the build. The order in which
 * cards and their children are created matters, because CardSlots here and SetCardValues in
 * TableMirror find them by child index.
 */
#include "table/scene/CardTableBuilder.h"

#include <algorithm>
#include <string_view>

#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "foundation/texts/AppConstants.h"
#include "table/animation/AnimationController.h"
#include "table/cards/CardController.h"
#include "table/cards/DirectCardController.h"
#include "table/cards/StackController.h"
#include "table/places/Place_Controller.h"

namespace Marrowgate::Controllers {

namespace {

constexpr const char* CardLayer = "CardLayer";
// Indexed by card category, so the order must match SuitWord's words.
constexpr std::array<const char*, 4> GroupNames{"Cups", "Coins", "Swords", "Clubs"};
constexpr std::array<const char*, 3> PlaceNames{"PlayerPlace", "BoardPlace", "EnemyPlace"};
// Default layout for an orthographic size of 5 (10 world units tall, portrait).
constexpr std::array<float, 3> PlaceY{-3.2F, 0.3F, 3.3F};
// Indexed by place like PlaceNames and PlaceY; the board's area is stretched to twice the height
// of the hands' areas.
constexpr std::array<float, 3> AreaHeightScale{1.0F, 2.0F, 1.0F};
constexpr float StackY = -3.2F;
constexpr float ExampleCardY = 3.3F;
// A card picture's world size when the atlas lacks it (150 × 230 pixels at 100 per unit).
constexpr engine::Vector2 FallbackCardSize{1.5F, 2.3F};

// Sprite lookup that remembers the names it has already reported. The 40 cards share their back,
// shade, shadow and overlay names, so one missing picture would otherwise be logged 40 times.
class Pictures {
public:
    explicit Pictures(engine::Runtime& runtime)
        : library_(&runtime.Get<engine::SpriteLibrary>()), log_(&runtime.Log()) {}

    // Returns null for a missing picture on every call but logs it only on the first; callers pass
    // the null on to the renderer, and SizeOf replaces it with the fallback size.
    const engine::Sprite* Find(const std::string& name) {
        const engine::Sprite* sprite = library_->Find(name);
        if (sprite == nullptr &&
            std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
            missing_.push_back(name);
            log_->Warning("Card table: no sprite named \"" + name + "\"");
        }
        return sprite;
    }

private:
    engine::SpriteLibrary* library_;
    engine::LogSink* log_;
    std::vector<std::string> missing_;
};

engine::SpriteRenderer& AddPicture(engine::GameObject& object, const engine::Sprite* sprite,
                                   int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingLayer(CardLayer);
    renderer.SetSortingOrder(order);
    return renderer;
}

engine::Vector2 SizeOf(const engine::Sprite* sprite) {
    return sprite != nullptr ? sprite->WorldSize() : FallbackCardSize;
}

// Once out, the tab stands TabLift face heights above the card and the face covers the rest of
// it, so its box covers only the part that sticks out: what a touch can reach, and where a tap
// on the tab by name lands.
engine::HitBox& AddTabBox(engine::GameObject& tab, engine::Vector2 back, engine::Vector2 face) {
    // The box is as tall as the exposed strip, and its centre is moved up so that its upper edge
    // lies at back.y / 2, level with the top of a centred back picture. With a back 2.3 tall and a
    // strip of 0.3, the centre is at 1.0 and the box spans 0.85 to 1.15.
    const float exposed = Brontix::CardController::TabLift * face.y;
    return tab.AddComponent<engine::HitBox>(engine::Vector2{back.x, exposed},
                                            engine::Vector2{0.0F, back.y * 0.5F - exposed * 0.5F});
}

void EnsureCardLayer(engine::Runtime& runtime) {
    auto& layers = runtime.Get<engine::SortingLayers>();
    const auto& names = layers.Names();
    if (std::find(names.begin(), names.end(), CardLayer) == names.end()) {
        // Set takes a whole list, so the present names are copied and the new layer goes last,
        // which leaves the order of the others as it was.
        std::vector<std::string> extended = names;
        extended.emplace_back(CardLayer);
        layers.Set(std::move(extended));
    }
}

// Builds one card under its category group. The five pictures take FaceUpOrders 0 to 4 in the
// order face, shade, back, shadow, overlay, and the controller at the end receives pointers to
// four of their renderers, so these must exist first.
engine::GameObject& BuildCard(engine::GameObject& group, zumbra::rules::Card card,
                              const CardTableArt& art, Pictures& pictures) {
    engine::GameObject& object = group.CreateChild(card.Name());
    const std::string light = LightFaceName(card);
    const engine::Sprite* face = pictures.Find(light);
    auto& faceRenderer = AddPicture(object, face, Brontix::FaceUpOrders[0]);
    object.AddComponent<engine::HitBox>(SizeOf(face));

    engine::GameObject& shade = object.CreateChild("Shade");
    auto& shadeRenderer = AddPicture(shade, pictures.Find(art.shade), Brontix::FaceUpOrders[1]);

    // Must stay the second child, after "Shade": SetCardValues in TableMirror reaches the tab as
    // Child(1).
    engine::GameObject& back = object.CreateChild("Back");
    const engine::Sprite* backSprite = pictures.Find(art.back);
    auto& backRenderer = AddPicture(back, backSprite, Brontix::FaceUpOrders[2]);
    AddTabBox(back, SizeOf(backSprite), SizeOf(face)).SetEnabled(false);
    back.AddComponent<Brontix::DirectCardController>();
    engine::GameObject& shadow = back.CreateChild("Shadow");
    AddPicture(shadow, pictures.Find(art.shadow), Brontix::FaceUpOrders[3]);

    engine::GameObject& selected = object.CreateChild("Selected");
    auto& selectedRenderer =
        AddPicture(selected, pictures.Find(art.selected), Brontix::FaceUpOrders[4]);
    selectedRenderer.SetEnabled(false);

    auto& controller = object.AddComponent<Brontix::CardController>();
    controller.spriteAtlas = art.atlas;
    // The controller gets both face names as text; only the light face was looked up here, so a
    // missing dark picture is not logged by this builder.
    controller.coreCardRendrerString = light;
    controller.NormalDarkCardString = DarkFaceName(card);
    controller.coreCardRenderer = &faceRenderer;
    controller.frontBlackCardRenderer = &shadeRenderer;
    controller.backCardRenderer = &backRenderer;
    controller.selectedCardRenderer = &selectedRenderer;
    controller.Category = card.Category();
    controller.Value = card.Value();
    return object;
}

}  // namespace

const char* SuitWord(int category) {
    // The range test comes before the cast, since a negative category would become a huge index.
    static constexpr std::array<const char*, 4> words{"cups", "coins", "swords", "clubs"};
    return category >= 0 && category < 4 ? words[static_cast<std::size_t>(category)] : "";
}

// Category 1 with value 7 gives "card_light_coins_7".
std::string LightFaceName(zumbra::rules::Card card) {
    return std::string("card_light_") + SuitWord(card.Category()) + "_" +
           std::to_string(card.Value());
}

std::string DarkFaceName(zumbra::rules::Card card) {
    return std::string("card_dark_") + SuitWord(card.Category()) + "_" +
           std::to_string(card.Value());
}

// Reads the slots from the tree by position, not by name. Child 4 of group 2 lands in slot 24, and
// a missing group leaves its ten slots at their initial value, so later cards keep their numbers.
Marrowgate::Abstract::CardObjects CardSlots(const engine::GameObject& cardsRoot) {
    Marrowgate::Abstract::CardObjects cards(zumbra::rules::Card::Count);
    for (std::size_t g = 0; g < 4; ++g) {
        const engine::GameObject* group = cardsRoot.Child(g);
        for (std::size_t k = 0; group != nullptr && k < 10; ++k) {
            cards[g * 10 + k] = group->Child(k);
        }
    }
    return cards;
}

CardTable BuildCardTable(engine::Scene& scene, const CardTableArt& art) {
    engine::Runtime& runtime = scene.GetRuntime();
    EnsureCardLayer(runtime);
    Pictures pictures(runtime);
    CardTable table;

    // Created before the places because each place controller keeps a pointer to this renderer.
    // Only drawing is switched off; the sprite stays set, so its size can still be read.
    engine::GameObject& example = scene.CreateObject("ExampleCard");
    example.Transform().SetPosition({0.0F, ExampleCardY, 0.0F});
    auto& exampleRenderer = AddPicture(example, pictures.Find(art.back), 0);
    exampleRenderer.SetEnabled(false);
    table.exampleCard = &example;

    const engine::Sprite* area = pictures.Find(art.placeArea);
    for (std::size_t p = 0; p < PlaceNames.size(); ++p) {
        engine::GameObject& place = scene.CreateObject(PlaceNames[p]);
        place.Transform().SetPosition({0.0F, PlaceY[p], 0.0F});
        engine::GameObject& areaObject = place.CreateChild("Area");
        areaObject.Transform().SetLocalScale({1.0F, AreaHeightScale[p], 1.0F});
        auto& areaRenderer = areaObject.AddComponent<engine::SpriteRenderer>(area);
        auto& controller = place.AddComponent<Place_Controller>();
        controller.exampleCard = &exampleRenderer;
        controller.background = &areaRenderer;
        controller.SetIsSelectable(Marrowgate::Helpers::AppConstants::PlacesSelectable[p]);
        table.places[p] = &place;
        table.placeControllers[p] = &controller;
    }
    // A second loop is needed because the player's place is built before the board's controller
    // exists. The board's controller ends up pointing to itself.
    for (auto& place : table.placeControllers) {
        place->boardPlaceController = table.placeControllers[1];
    }
    table.placeControllers[1]->isBoard = true;

    engine::GameObject& stack = scene.CreateObject("Stack");
    stack.Transform().SetPosition({0.0F, StackY, 0.0F});
    const engine::Sprite* stackNormal = pictures.Find(art.stackNormal);
    auto& stackRenderer = AddPicture(stack, stackNormal, 0);
    // Sized from the normal picture, or from the fallback card size when that is missing, and off
    // from the start.
    stack.AddComponent<engine::HitBox>(SizeOf(stackNormal)).SetEnabled(false);
    auto& stackController = stack.AddComponent<Brontix::StackController>();
    stackController.stackNormalSprite = stackNormal;
    stackController.stackDarkNormalSprite = pictures.Find(art.stackDarkNormal);
    stackController.stackGlowSprite = pictures.Find(art.stackGlow);
    stackController.stackDarkGlowSprite = pictures.Find(art.stackDarkGlow);
    stackController.thisSprite = &stackRenderer;
    table.stack = &stack;
    table.stackController = &stackController;

    engine::GameObject& root = scene.CreateObject("Cards");
    for (int category = 0; category < 4; ++category) {
        engine::GameObject& group =
            root.CreateChild(GroupNames[static_cast<std::size_t>(category)]);
        // Values start at 1 while child indexes start at 0, so value v becomes child v - 1. Both
        // loops stay within the valid categories and values, which is why the optional is
        // dereferenced without a test.
        for (int value = 1; value <= 10; ++value) {
            BuildCard(group, *zumbra::rules::Card::FromCategoryValue(category, value), art,
                      pictures);
        }
    }
    table.cardsRoot = &root;
    // Must follow the loops above, since it collects the children they created.
    table.cards = CardSlots(root);

    engine::GameObject& animations = scene.CreateObject("AnimationController");
    auto& animationController = animations.AddComponent<AnimationController>();
    // The places array is complete by now; calling this earlier would hand over empty handles.
    animationController.SetPlaces(table.places);
    table.animationController = &animationController;
    return table;
}

}  // namespace Marrowgate::Controllers
