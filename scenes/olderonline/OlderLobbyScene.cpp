/*
 * Adds the online lobby to a main menu whose controller already holds the laid-out objects. It
 * creates the parts the menu lacks, gives them their sorting layers and links three controllers to
 * each other: the menu, the loading overlay and the games overview. The menu controller is the
 * shared state: the builders read objects from it and write new ones back, so a step that copies a
 * field has to run after the step that fills it. BuildOlderLobby is the entry and makes the
 * overlay first, because the overview is then stored in it. Parts missing from the menu are mostly
 * passed on as null or skipped.
 */
#include "scenes/olderonline/OlderLobbyScene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/older/MainMenu_Background_Controller.h"
#include "menus/olderonline/MainMenu_MultiPlayerButton.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "menus/olderonline/OverviewBoxes.h"
#include "scenes/older/OlderSceneKit.h"

namespace zumbra::scenes::olderonline {

namespace {

using Object = MainMenu_Background_Controller::Object;
using engine::GameObject;

// Gives null both for an absent object and for one without a sprite renderer, so callers need a
// single check.
engine::SpriteRenderer* PictureOf(const Object& object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The same null rule as PictureOf; a null button is stored as it is in the controllers' fields.
engine::ui::Button* ButtonOf(const Object& object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

// A one-line field on a label object: the field shows its text and placeholder through child
// labels of those names.
engine::ui::InputField* MakeInputField(const Object& object, std::string placeholder) {
    // A menu without this object yields a null field, which the controllers then hold.
    if (!object) {
        return nullptr;
    }
    // A field that is already there is returned untouched: its child labels keep their look, and
    // the placeholder argument is dropped.
    if (auto* existing = object->GetComponent<engine::ui::InputField>()) {
        return existing;
    }
    // The shown text and the placeholder look like the field's own label, read from its left.
    const auto* look = object->GetComponent<engine::ui::Label>();
    // Children that already exist keep their rectangle and are only restyled; missing ones are
    // created first.
    for (const char* part : {"Placeholder", "Text"}) {
        engine::GameObject* child = object->FindChild(part);
        if (child == nullptr) {
            child = &object->CreateChild(part);
            auto& rect = child->AddComponent<engine::ui::RectTransform>();
            // Anchors on opposite corners with a zero size delta stretch the child over the whole
            // field, so it follows any later resize of the field.
            rect.SetAnchorMin({0.0F, 0.0F});
            rect.SetAnchorMax({1.0F, 1.0F});
            rect.SetSizeDelta({0.0F, 0.0F});
            child->AddComponent<engine::ui::Label>();
        }
        auto* label = child->GetComponent<engine::ui::Label>();
        // Size and colour are copied from the field's own label, but the alignment is fixed to the
        // left. Without a label on the field, the children keep the look they have.
        if (look != nullptr && label != nullptr) {
            label->SetFontSize(look->FontSize());
            label->SetColor(look->GetColor());
            label->SetAlignment(platform::TextAlignment::MiddleLeft);
        }
    }
    // The placeholder's text is set after the loop, when the child is sure to exist, whether it
    // was found or just created.
    if (auto* shown = object->FindChild("Placeholder")) {
        shown->GetComponent<engine::ui::Label>()->SetText(std::move(placeholder));
    }
    return &object->AddComponent<engine::ui::InputField>();
}

// The lobby's panels draw above the menu in layers of their own, in this order; the
// connection-error panel, which any of them may raise, draws above them all.
constexpr const char* overviewLayer = "MultiPlayerMenu";
constexpr const char* searchLayer = "SearchPlayerMenu";
constexpr const char* randomLayer = "RandomSearchMenu";
// These strings are also the names BuildOlderLobby registers in the sorting layer list, so both
// uses must go through the constants.
constexpr const char* connectionErrorLayer = "ConnectionError";

// Moves whatever the object draws with: a sprite renderer, a canvas, or both at the same order. An
// absent object, or one with neither, is left alone.
void SetLayer(const Object& object, const char* layer, int order) {
    if (auto* picture = PictureOf(object)) {
        picture->SetSortingLayer(layer);
        picture->SetSortingOrder(order);
    }
    if (auto* canvas = object ? object->GetComponent<engine::ui::Canvas>() : nullptr) {
        canvas->SetSortingLayer(layer);
        canvas->SetSortingOrder(order);
    }
}

// Stacks the panel from back to front: grey 0, background 1, smiley 2, then the text's canvas at
// 3. The order counts up even for an absent piece, so the others keep their numbers.
void RaiseConnectionErrorPanel(const MainMenu_Background_Controller& menu) {
    int order = 0;
    for (const Object* object : {&menu.connectionErrorGrey, &menu.connectionErrorBackground,
                                 &menu.connectionErrorSmiley}) {
        SetLayer(*object, connectionErrorLayer, order++);
    }
    // SetLayer does not touch labels, so the text is moved through its parent, which carries the
    // canvas.
    if (menu.connectionErrorText) {
        SetLayer(menu.connectionErrorText->Parent(), connectionErrorLayer, order);
    }
}

// Under the overview's list (boxes 22, icons 23, the loading moved back under it 0 and 1), its
// background; above it, its texts, then the header the list scrolls under, with its text and the
// close button. The search panel's result bar is 4 and the loading over it 6 and 7.
void LayerPanels(const MainMenu_Background_Controller& menu) {
    // Pieces of one panel share a layer, so these numbers matter only inside that layer. The
    // header's own canvas gets 32 in BuildOverview, above the header at 30 and the close button at
    // 31.
    SetLayer(menu.multiPlayerMenuBackground, overviewLayer, 2);
    SetLayer(menu.multiPlayerScrollViewCanvas, overviewLayer, 24);
    SetLayer(menu.multiPlayerMenuHeader, overviewLayer, 30);
    SetLayer(menu.multiPlayerMenuX, overviewLayer, 31);
    SetLayer(menu.searchPlayerMenuBackground, searchLayer, 1);
    SetLayer(menu.searchPlayerMenuHeader, searchLayer, 2);
    SetLayer(menu.searchInputBackground, searchLayer, 2);
    SetLayer(menu.searchPlayerMenuSearchButton, searchLayer, 3);
    SetLayer(menu.searchBackArrow, searchLayer, 3);
    // This picture may have been created by BuildSearchAndRandomParts, so the layering has to run
    // after it.
    SetLayer(menu.noPlayerFound, searchLayer, 3);
    // At 5 the canvas lies between the result bar at 4 and the loading pictures at 6 and 7, so its
    // texts show on the bar but are covered while loading.
    SetLayer(menu.searchPlayerMenuCanvas, searchLayer, 5);
}

// The overview's list scrolls in the scroll view the menu lays out: viewport, then content, whose
// top edge is the view's.
engine::ui::RectTransform* MakeScrollContent(const Object& view) {
    // Without a scroll view there is no content either, and the overview's content stays null.
    if (!view) {
        return nullptr;
    }
    engine::GameObject& viewport = view->CreateChild("MultiPlayerScrollViewport");
    auto& viewportRect = viewport.AddComponent<engine::ui::RectTransform>();
    // The viewport fills the scroll view, and its mask clips rows that are scrolled past the
    // edges.
    viewportRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    viewportRect.SetSizeDelta({0.0F, 0.0F});
    viewport.AddComponent<engine::ui::RectMask>();
    engine::GameObject& content = viewport.CreateChild("MultiPlayerScrollContent");
    auto& contentRect = content.AddComponent<engine::ui::RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the middle of its own top, the
    // content grows downwards when its height is raised. It starts with no height of its own.
    contentRect.SetLayout({0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto& scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&viewportRect);
    scroll.SetHorizontal(false);
    return &contentRect;
}

// The search panel's "no player found" picture and the random search's panel: parked off,
// switched on by their components. The random panel rides on the overview, over its middle.
void BuildSearchAndRandomParts(engine::Scene& scene, MainMenu_Background_Controller& menu) {
    engine::Runtime& runtime = scene.GetRuntime();
    // The felt's size sets the scale for everything below; if the picture is missing, 9 by 16
    // units stands in for it.
    const engine::Sprite* felt = older::SixteenUnitsTall(runtime, "menu_background_light");
    const engine::Vector2 extent = older::FittedExtent(
        runtime, felt != nullptr ? felt->WorldSize() : engine::Vector2{9.0F, 16.0F});
    // Positions in the random panel are measured from a corner, so the middle is half the extent:
    // for 9 by 16 it is (4.5, 8).
    const engine::Vector2 centre{extent.x / 2.0F, extent.y / 2.0F};
    // Made only when the menu has none and there is a search panel to hold it. Its offset is from
    // that panel's origin, not from the centre above.
    if (!menu.noPlayerFound && menu.searchPlayerMenu) {
        menu.noPlayerFound = &older::PictureChild(
            *menu.searchPlayerMenu, "NoPlayerFound",
            older::Art(runtime, "no_player_found_" + older::LanguageSuffix(runtime)), 93,
            {0.0F, 0.1F * extent.y}, false);
    }
    // An existing background counts as the whole random panel being there, so none of its pieces
    // are created or replaced.
    if (menu.randomMenuBackground) {
        return;
    }
    // Without an overview object the panel becomes a top-level object of the scene.
    GameObject& panel = menu.multiPlayerMenu ? menu.multiPlayerMenu->CreateChild("RandomSearchMenu")
                                             : scene.CreateObject("RandomSearchMenu");
    // Puts a picture in the random panel's layer and hands it back, keeping the order given at
    // creation: veil 0, frame 1, waiting picture 2.
    auto layered = [](GameObject& object) -> GameObject& {
        object.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(randomLayer);
        return object;
    };
    GameObject& grey = layered(older::PictureChild(panel, "RandomMenuGrey",
                                                   older::Art(runtime, "veil"), 0, centre, false));
    // Stretches a veil 0.08 units wide and high over the full extent: for 9 by 16 the scale is
    // 112.5 by 200.
    grey.Transform().SetLocalScale({extent.x / 0.08F, extent.y / 0.08F, 1.0F});
    menu.randomMenuGrey = &grey;
    GameObject& frame =
        layered(older::PictureChild(panel, "RandomMenuBackground",
                                    older::Art(runtime, "dialog_frame_light"), 1, centre, false));
    older::ScaleToWidth(frame, 0.8F * extent.x);
    menu.randomMenuBackground = &frame;
    GameObject& waiting = layered(
        older::PictureChild(panel, "RandomMenuLoading",
                            older::Art(runtime, "loading_" + older::LanguageSuffix(runtime) + "_0"),
                            2, {centre.x, centre.y + 0.03F * extent.y}, false));
    older::ScaleToWidth(waiting, 0.2F * extent.x);
    menu.randomMenuLoading = &waiting;
    // Order 3 puts the texts and buttons above the three pictures.
    GameObject& canvas = older::WorldCanvasChild(panel, "RandomMenuCanvas", 3);
    canvas.GetComponent<engine::ui::Canvas>()->SetSortingLayer(randomLayer);
    menu.randomMenuCanvas = &canvas;
    const engine::Color ink{0.2F, 0.2F, 0.2F, 1.0F};
    // Makes a centred text at the given height, as wide as 0.7 of the extent converted to canvas
    // units. The label starts disabled while its object stays, and the object is returned because
    // that is what the menu stores.
    auto text = [&](const char* name, float y, std::string shown) -> GameObject& {
        auto& label = older::CanvasLabel(canvas, name, {centre.x, y},
                                         {older::CanvasUnits(0.7F * extent.x), 60.0F}, 30, ink);
        label.SetText(std::move(shown));
        label.SetEnabled(false);
        return label.Owner();
    };
    const auto& texts = Marrowgate::UI::Texts(runtime);
    // Shares its height with the found player's name, 7.2 on a 16-unit extent, so the two would
    // overlap if both were enabled.
    menu.randomMenuNoPlayerSearchingText =
        &text("RandomMenuNoPlayerSearchingText", centre.y - 0.05F * extent.y,
              texts.GetRandomOpponentString());
    // The found texts frame the waiting picture, which stays on when an opponent is found.
    menu.randomMenuFoundPlayerText = &text(
        "RandomMenuFoundPlayerText", centre.y + 0.115F * extent.y, texts.GetRandomOpponentString());
    // Starts empty, as no opponent is known yet when the scene is built.
    menu.randomMenuFoundPlayerName =
        &text("RandomMenuFoundPlayerName", centre.y - 0.05F * extent.y, "");
    // The picture and the caption are disabled separately, so showing the button means enabling
    // both.
    auto button = [&](const char* name, float y, std::string caption) -> GameObject& {
        auto& made = older::CanvasButton(canvas, name, {centre.x, y}, {260.0F, 56.0F},
                                         older::Art(runtime, "button_light"), 28);
        made.Owner().GetComponent<engine::ui::Image>()->SetEnabled(false);
        // The caption is the button's first child.
        auto* label = made.Owner().Child(0)->GetComponent<engine::ui::Label>();
        label->SetText(std::move(caption));
        label->SetEnabled(false);
        return made.Owner();
    };
    menu.randomMenuCancelButton =
        &button("RandomMenuCancelButton", centre.y - 0.12F * extent.y, "X");
    // Stands on the same spot as the cancel button, 6.08 on a 16-unit extent, so one of the two
    // should show at a time.
    menu.randomMenuContinueButton =
        &button("RandomMenuContinueButton", centre.y - 0.12F * extent.y, ">");
}

// Creates the overview's controller and fills its references from the menu, then stores it in both
// the menu and the overlay. Both controllers passed in must already exist.
MultiPlayerMenu_Controller& BuildOverview(engine::Scene& scene,
                                          MainMenu_Background_Controller& menu,
                                          Brontix::MultiPlayerLoadingController& overlay) {
    engine::Runtime& runtime = scene.GetRuntime();
    // Has to come first: the random panel's objects and the "no player found" picture are copied
    // from the menu further down.
    BuildSearchAndRandomParts(scene, menu);
    auto art = [&runtime](const char* name) { return older::Art(runtime, name); };
    GameObject& holder =
        menu.multiPlayerMenu ? *menu.multiPlayerMenu : scene.CreateObject("MultiPlayerMenu");
    auto& overview = holder.AddComponent<MultiPlayerMenu_Controller>();
    overview.multiPlayerMenu = &holder;
    overview.background = PictureOf(menu.multiPlayerMenuBackground);
    overview.header = PictureOf(menu.multiPlayerMenuHeader);
    // The header's text has a canvas of its own, drawn above the header, which the list's
    // canvas is not.
    GameObject& headerCanvas = older::WorldCanvasChild(holder, "MultiPlayerMenuHeaderCanvas", 32);
    headerCanvas.GetComponent<engine::ui::Canvas>()->SetSortingLayer(overviewLayer);
    // The header's canvas starts switched off, so its text is hidden until something enables the
    // canvas.
    headerCanvas.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    overview.headerCanvas = &headerCanvas;
    overview.headerName =
        &older::CanvasLabel(headerCanvas, "MultiPlayerMenuHeaderText", {}, {200.0F, 40.0F}, 36);
    overview.content = MakeScrollContent(menu.multiPlayerScrollView);
    overview.buttonBackground = art("row_background_light");
    overview.gamesBackground = art("row_background_light");
    overview.playerSearchButtonIcon = art("icon_search_light");
    overview.randomPlayerSearchButtonIcon = art("icon_random_light");
    overview.facebookPlayerSearchButtonIcon = art("icon_invite_light");
    overview.openArrow = art("row_arrow_open");
    overview.waitingArrow = art("row_arrow_waiting");
    overview.wonArrow = art("row_arrow_won");
    overview.lostArrow = art("row_arrow_lost");
    overview.waitingIcon = art("row_icon_waiting");
    overview.wonIcon = art("row_icon_won");
    overview.lostIcon = art("row_icon_lost");
    overview.startGameIcon = art("row_icon_start_game");
    // The loading grey and icon are the same objects the overlay refers to, and so are the menu
    // buttons below; a change made through one controller is seen by the other.
    overview.loadingGrey = menu.multiPlayerGrey;
    overview.loadingIcon = menu.loadingIcon;
    overview.singlePlayerButton = ButtonOf(menu.singlePlayerButton);
    overview.multiPlayerButton = ButtonOf(menu.multiPlayerButton);
    overview.optionMenuButton = ButtonOf(menu.optionMenuButton);
    overview.brontixLogo = ButtonOf(menu.brontixLogo);
    overview.closeButton = menu.multiPlayerMenuX;
    if (menu.multiPlayerMenuX) {
        const engine::SpriteRenderer* cross = PictureOf(menu.multiPlayerMenuX);
        const engine::Sprite* sprite = cross != nullptr ? cross->GetSprite() : nullptr;
        // The touch area takes the sprite's own size, or 1 by 1 unit when there is no sprite to
        // measure.
        menu.multiPlayerMenuX->AddComponent<engine::HitBox>(
            sprite != nullptr ? sprite->WorldSize() : engine::Vector2{1.0F, 1.0F});
        menu.multiPlayerMenuX->AddComponent<MultiPlayerMenuX_Controller>()
            .multiPlayerMenu_Controller = &overview;
    }
    overview.inputField = MakeInputField(menu.serachPlayerMenuInputField, "placeholder");
    overview.searchButton = menu.searchPlayerMenuSearchButton;
    overview.backArrow = menu.searchBackArrow;
    // A hit box is added only where the object has a sprite renderer; an absent button is passed
    // over.
    for (const Object* object : {&menu.searchPlayerMenuSearchButton, &menu.searchBackArrow}) {
        if (const engine::SpriteRenderer* picture = PictureOf(*object)) {
            const engine::Sprite* sprite = picture->GetSprite();
            (*object)->AddComponent<engine::HitBox>(
                sprite != nullptr ? sprite->WorldSize() : engine::Vector2{1.0F, 1.0F});
        }
    }
    overview.noPlayerFound = menu.noPlayerFound;
    overview.randomPlayerMenuGrey = menu.randomMenuGrey;
    overview.randomPlayerMenuBackground = menu.randomMenuBackground;
    overview.randomPlayerMenuLoading = menu.randomMenuLoading;
    overview.randomPlayerNoPlayerSearchingText = menu.randomMenuNoPlayerSearchingText;
    overview.randomPlayerMenuCancelButton = menu.randomMenuCancelButton;
    // The caption is passed as an object of its own, beside the button, because its label is
    // enabled separately from the button's picture.
    overview.randomPlayerMenuCancelText =
        menu.randomMenuCancelButton ? menu.randomMenuCancelButton->Child(0) : nullptr;
    overview.randomPlayerMenuContinueButton = menu.randomMenuContinueButton;
    overview.randomPlayerMenuFoundPlayerText = menu.randomMenuFoundPlayerText;
    overview.randomPlayerMenuFoundPlayerName = menu.randomMenuFoundPlayerName;
    overview.connectionError_Controller = menu.connectionErrorBackground;
    // Closes the links between the controllers: from here on the overlay and the menu can both
    // reach the overview.
    overlay.multiPlayerMenu_Controller = &overview;
    menu.multiPlayerMenu_Controller = &overview;
    return overview;
}

// The new-account form's buttons say what they do.
void CaptionFormButtons(engine::Runtime& runtime, const MainMenu_Background_Controller& menu) {
    // The captions come from the runtime's text table, so they follow the texts in use there.
    const auto& texts = Marrowgate::UI::Texts(runtime);
    // The pairs point at the menu's own fields, so an absent button shows up as a null object in
    // the loop and is skipped.
    const std::pair<const Object*, std::string> captions[] = {
        {&menu.newAccountFormCancelButton, texts.GetCancelString()},
        {&menu.newAccountFormCreateButton, texts.GetCreateString()}};
    for (const auto& [button, caption] : captions) {
        // The caption is expected on the button's first child; if that child has no label, the
        // button is left as it is.
        engine::GameObject* text = *button ? (*button)->Child(0) : nullptr;
        if (auto* label = text != nullptr ? text->GetComponent<engine::ui::Label>() : nullptr) {
            label->SetText(caption);
        }
    }
}

}  // namespace

// Expects a menu whose objects are already laid out, and is meant to run once per menu: each call
// creates another overlay and adds another click listener.
void BuildOlderLobby(engine::Scene& scene, MainMenu_Background_Controller& menu) {
    auto& overlay = scene.CreateObject("MultiPlayerLoading")
                        .AddComponent<Brontix::MultiPlayerLoadingController>();
    // The overlay gets plain references to the menu's parts; a missing picture or button becomes
    // null here.
    overlay.multiPlayerGrey = PictureOf(menu.multiPlayerGrey);
    overlay.loadingIcon = menu.loadingIcon;
    overlay.singlePlayerButton = ButtonOf(menu.singlePlayerButton);
    overlay.multiPlayerButton = ButtonOf(menu.multiPlayerButton);
    overlay.optionMenuButton = ButtonOf(menu.optionMenuButton);
    overlay.brontixLogo = ButtonOf(menu.brontixLogo);
    overlay.newAccountForm = menu.newAccountForm;
    overlay.background = PictureOf(menu.background);
    overlay.cancelButton = ButtonOf(menu.newAccountFormCancelButton);
    overlay.createButton = ButtonOf(menu.newAccountFormCreateButton);
    overlay.newAccountFormBackground = PictureOf(menu.newAccountFormBackground);
    // The name field of the new-account form gets an empty placeholder.
    overlay.displayNameInputField = MakeInputField(menu.newAccountFormInputField, "");
    overlay.errorMessageField = menu.errorMessage;
    menu.multiPlayerLoading_Controller = &overlay;

    if (engine::ui::Button* button = ButtonOf(menu.multiPlayerButton)) {
        auto& action = button->Owner().AddComponent<MainMenu_MultiPlayerButton>();
        action.multiPlayerLoading_Controller = &overlay;
        button->OnClickEvent().AddListener(
            [handle = engine::Handle<MainMenu_MultiPlayerButton>(&action)] {
                // The listener holds a handle instead of a raw pointer, so a click that comes
                // after the action component is gone does nothing.
                if (auto* target = handle.Get()) {
                    target->OnClick();
                }
            });
    }
    CaptionFormButtons(scene.GetRuntime(), menu);
    RaiseConnectionErrorPanel(menu);
    BuildOverview(scene, menu, overlay);
    // Runs after BuildOverview so that pictures created there are layered too.
    LayerPanels(menu);
    auto& layers = scene.GetRuntime().Get<engine::SortingLayers>();
    // Set takes the whole list, so it starts from the names already registered; otherwise the
    // layers of the rest of the program would be lost.
    std::vector<std::string> names = layers.Names();
    // Missing names are appended in drawing order, above the existing layers: a list with just
    // "Menu" would become "Menu", "MultiPlayerMenu", "SearchPlayerMenu", "RandomSearchMenu",
    // "ConnectionError". A name already listed keeps its place, so building the lobby again adds
    // no duplicates.
    for (const char* layer : {overviewLayer, searchLayer, randomLayer, connectionErrorLayer}) {
        if (std::find(names.begin(), names.end(), layer) == names.end()) {
            names.emplace_back(layer);
        }
    }
    layers.Set(std::move(names));
}

}  // namespace zumbra::scenes::olderonline
