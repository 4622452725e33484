/*
 * Builds the older card table scene in code and wires its objects into Background_Controller,
 * whose fields the helpers fill. Build prepares the sorting layers and supporting objects,
 * measures the felt, creates the card table, and puts the driver on the camera; the helpers then
 * work through a Builder carrying the scene, runtime and driver. Pieces made through Builder start
 * at the world origin, as this code settles what exists and in which order it draws, not where it
 * ends up. The driver must hold the table's places before BuildSide runs, because that step looks
 * up each side's place there.
 */
#include "scenes/oldergame/OlderGameScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/ads/QuorvexAd.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/sound/SoundController.h"
#include "scenes/older/ConnectionErrorPanel.h"
#include "scenes/older/OlderSceneKit.h"
#include "table/animation/AnimationController.h"
#include "table/animation/Animation_Controller.h"
#include "table/cards/StackController.h"
#include "table/older/Background_Controller.h"
#include "table/older/ConnectionErrorController.h"
#include "table/older/FinishFormController.h"
#include "table/older/GameOverviewController.h"
#include "table/places/Place_Controller.h"
#include "table/scene/CardTableBuilder.h"

namespace zumbra::scenes::oldergame {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace zumbra::scenes::older;

constexpr const char* Overlay = "OlderOverlay";
constexpr engine::Color White{1.0F, 1.0F, 1.0F, 1.0F};
constexpr engine::Color Gold{0.93F, 0.8F, 0.45F, 1.0F};
constexpr engine::Color Ink{0.16F, 0.13F, 0.1F, 1.0F};
// Entry k fills slot k of both the count labels and the icon pictures, so changing the order here
// moves pictures to other counts.
constexpr std::array<const char*, 5> IconNames{"score_icon_sweeps", "score_icon_cards",
                                               "score_icon_sevens", "score_icon_coins",
                                               "score_icon_seven_of_coins"};
// Entry i fills slot i of winBanner and loseBanner, so both arrays follow this order: 0 is "de"
// and 5 is "en".
constexpr std::array<const char*, 6> BannerLanguages{"de", "pt", "fr", "it", "es", "en"};

// The pictures that must draw above the cards get a sorting layer after the cards' one.
void EnsureOverlayLayer(engine::Runtime& runtime) {
    auto& layers = runtime.Get<engine::SortingLayers>();
    std::vector<std::string> names = layers.Names();
    // A layer list that already has the overlay is left alone, so building the scene again does
    // not add it twice.
    if (std::find(names.begin(), names.end(), Overlay) != names.end()) {
        return;
    }
    // The card layer must come before the overlay. If it isn't registered yet it is added first,
    // so a list holding only "Default" becomes "Default", "CardLayer", "OlderOverlay".
    if (std::find(names.begin(), names.end(), "CardLayer") == names.end()) {
        names.emplace_back("CardLayer");
    }
    names.emplace_back(Overlay);
    layers.Set(std::move(names));
}

// Bundles what the build steps share. It holds references only, so it must not outlive the scene,
// runtime or driver; Build keeps it as a local.
struct Builder {
    engine::Scene& scene;
    engine::Runtime& runtime;
    Background_Controller& driver;

    [[nodiscard]] const engine::Sprite* Art(const std::string& name) const {
        // The member hides the free function of the same name, so the call needs its namespace.
        return older::Art(runtime, name);
    }
    GameObject& Picture(std::string name, const std::string& sprite, int order,
                        bool overlay = false, bool enabled = true) {
        GameObject& object = PictureObject(scene, std::move(name), Art(sprite), order, {}, enabled);
        // Sorting orders compare within one layer. An overlay picture of order 20 draws above the
        // cards because of its layer, not its number.
        if (overlay) {
            object.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(Overlay);
        }
        return object;
    }
    GameObject& Canvas(std::string name, int order, bool overlay = false) {
        GameObject& canvas = WorldCanvas(scene, std::move(name), order);
        if (overlay) {
            canvas.GetComponent<engine::ui::Canvas>()->SetSortingLayer(Overlay);
        }
        return canvas;
    }
};

// Makes a one-line label at the origin in a 200 × 40 box, about 2.05 × 0.41 world units at the
// canvas's half scale. Turning off the wrap set by CanvasLabel and turning on best fit makes long
// names shrink instead of breaking; fontSize is the upper limit.
engine::ui::Label& Text(GameObject& canvas, std::string name, int fontSize,
                        engine::Color colour = White) {
    auto& label = CanvasLabel(canvas, std::move(name), {}, {200.0F, 40.0F}, fontSize, colour);
    label.SetWrap(false);
    label.SetBestFit(true);
    label.SetBestFitMaxSize(fontSize);
    return label;
}

// Creates the same set of pieces for either side, differing only in name prefix, and then stores
// them in the matching player or enemy fields. Both calls must go through the same steps, or the
// two halves of the table would drift apart.
void BuildSide(Builder& b, bool player) {
    Background_Controller& d = b.driver;
    const std::string side = player ? "Player" : "Enemy";
    GameObject& area = b.Picture(side + "PlaceBackground", "place_area_light", 1);
    // The shade lies between the area (1) and the information bar (3), so it darkens the area
    // without covering the name or score. It starts with its renderer off.
    GameObject& darkness = b.Picture(side + "PlaceDarkness", "place_darkness", 2, false, false);
    GameObject& bar = b.Picture(side + "PlaceInformationBackground", "info_bar_light", 3);
    GameObject& total = b.Picture(side + "TotalScoreBackground", "score_panel_light", 4);
    GameObject& arrow = b.Picture(side + "NameTurnArrow", "turn_arrow", 5);
    GameObject& canvas = b.Canvas(side + "PlaceCanvas", 6);
    auto& name = Text(canvas, side + "NameLabel", 44);
    name.SetAlignment(platform::TextAlignment::MiddleLeft);
    auto& totalLabel = Text(canvas, side + "TotalScoreLabel", 48, Gold);
    // The caption is a child of the total's label, so it moves and scales with it and needs no
    // field on the driver.
    GameObject& caption = totalLabel.Owner().CreateChild(side + "TotalScoreCaption");
    caption.AddComponent<engine::ui::RectTransform>().SetSizeDelta({100.0F, 30.0F});
    auto& captionLabel = caption.AddComponent<engine::ui::Label>();
    captionLabel.SetFontSize(36);
    captionLabel.SetColor(White);
    captionLabel.SetBestFit(true);
    captionLabel.SetBestFitMaxSize(36);

    GameObject& icons = b.Canvas(side + "ScoreCanvas", 6);
    // Two parallel arrays are collected: the count labels go to the place, the icons to the
    // driver.
    std::array<engine::Handle<GameObject>, 5> counts;
    std::array<engine::Handle<GameObject>, 5> pictures;
    for (std::size_t k = 0; k < IconNames.size(); ++k) {
        auto& count = Text(icons, side + "ScoreCount" + std::to_string(k), 40);
        count.SetText("0");
        // Each icon hangs under its count, so moving one count carries its picture along.
        GameObject& icon = count.Owner().CreateChild(side + "ScoreIcon" + std::to_string(k));
        icon.AddComponent<engine::ui::RectTransform>().SetSizeDelta({64.0F, 64.0F});
        auto& image = icon.AddComponent<engine::ui::Image>(b.Art(IconNames[k]));
        // The icons are decoration and must not take touches meant for what lies beneath.
        image.SetRaycastTarget(false);
        counts[k] = &count.Owner();
        pictures[k] = &icon;
    }
    auto* arrowPicture = arrow.GetComponent<engine::SpriteRenderer>();
    if (player) {
        d.playerPlaceBackground = &area;
        d.playerPlaceDarkness = &darkness;
        d.playerPlaceInformationBackground = &bar;
        d.playerTotalScoreBackground = &total;
        d.playerNameTurnArrow = arrowPicture;
        d.playerPlaceCanvas = &canvas;
        d.playerNameLabel = &name;
        d.playerTotalScoreLabel = &totalLabel.Owner();
        d.playerScoreIcons = pictures;
    } else {
        d.enemyPlaceBackground = &area;
        d.enemyPlaceDarkness = &darkness;
        d.enemyPlaceInformationBackground = &bar;
        d.enemyTotalScoreBackground = &total;
        d.enemyNameTurnArrow = arrowPicture;
        d.enemyPlaceCanvas = &canvas;
        d.enemyNameLabel = &name;
        d.enemyTotalScoreLabel = &totalLabel.Owner();
        d.enemyScoreIcons = pictures;
    }
    // Place 0 belongs to the player and place 2 to the enemy; the remaining places get no score
    // labels here. If the place or its Place_Controller is missing, the labels still exist in the
    // scene but no place is given them.
    engine::GameObject* placeObject = d.places[player ? 0 : 2].Get();
    if (auto* place =
            placeObject != nullptr ? placeObject->GetComponent<Place_Controller>() : nullptr) {
        place->scoreLabels = counts;
        place->totalScoreLabel = &totalLabel;
    }
}

// Builds the header line, the back arrow and the announcement banner. The driver receives the
// objects, while GameOverviewController receives the Label components on them, so both refer to
// the same texts.
void BuildHeader(Builder& b) {
    Background_Controller& d = b.driver;
    d.gameOverviewBackground = &b.Picture("GameOverviewBackground", "game_header_light", 3);
    GameObject& canvas = b.Canvas("GameOverviewCanvas", 6);
    d.gameOverviewCanvas = &canvas;
    // The object the driver knows as the cards-left label is the one the controller gets as
    // gameLabel.
    auto& game = Text(canvas, "GameOverviewCardsLeftLabel", 40, Gold);
    auto& round = Text(canvas, "GameOverviewRoundLabel", 40);
    auto& time = Text(canvas, "GameOverviewTimeLabel", 36);
    // Only the label component is off; its object stays active and is still handed to the driver.
    time.SetEnabled(false);
    d.gameOverviewCardsLeftLabel = &game.Owner();
    d.gameOverviewRoundLabel = &round.Owner();
    d.gameOverviewTimeLabel = &time.Owner();
    GameObject& arrow = b.Picture("BackArrow", "icon_back_dark", 7);
    const engine::Sprite* sprite = b.Art("icon_back_dark");
    // The touch area matches the drawn picture. Without the sprite it falls back to one world unit
    // square, so the arrow still has an area to press.
    arrow.AddComponent<engine::HitBox>(sprite != nullptr ? sprite->WorldSize()
                                                         : Vector2{1.0F, 1.0F});
    d.backArrow = &arrow;

    GameObject& header = b.scene.CreateObject("GameOverview");
    auto& controller = header.AddComponent<Brontix::GameOverviewController>();
    controller.gameLabel = &game;
    controller.roundLabel = &round;
    d.gameOverview_Controller = &controller;

    // The banner and its texts sit on the overlay at orders 20 and 21, which puts the text above
    // its own picture and both above the cards.
    GameObject& banner = b.Picture("AnnouncmentBanner", "announcement_banner_light", 20, true);
    GameObject& labels = b.Canvas("AnnouncmentBannerCanvas", 21, true);
    auto& gameLine = Text(labels, "AnnouncmentBannerGameLabel", 44, Gold);
    auto& roundLine = Text(labels, "AnnouncmentBannerRoundLabel", 56);
    d.announcmentBanner = &banner;
    d.announcmentBannerGameLabel = &gameLine.Owner();
    d.announcmentBannerRoundLabel = &roundLine.Owner();
    controller.announcementBanner = &banner;
    controller.announcementBannerGameLabel = &gameLine;
    controller.announcementBannerRoundLabel = &roundLine;
}

// Laid out with the group at the origin and the panel at the group's origin; child 3 holds the
// back and rematch buttons.
void BuildFinishForm(Builder& b) {
    Background_Controller& d = b.driver;
    // The veil is a separate root object, not part of the group, so moving or hiding the group
    // does not affect it. Its order of 30 keeps it under the form's pieces, which use 31 to 34.
    d.finishFormGrey = &b.Picture("FinishFormGrey", "veil", 30, true, false);
    GameObject& group = b.scene.CreateObject("FinishForm");
    d.finishFormBackground =
        &PictureChild(group, "FinishFormBackground", b.Art("finish_frame_light"), 31, {});
    d.finishFormBanner = &PictureChild(group, "FinishFormBanner", b.Art("banner_win_en"), 32, {});
    d.finishFormMedall = &PictureChild(group, "FinishFormMedall", b.Art("medal_win"), 32, {});
    // PictureChild leaves the sorting layer at its default, so the three pictures are moved to the
    // overlay here. The names must match those given above, as the result of FindChild is used
    // unchecked.
    for (const char* name : {"FinishFormBackground", "FinishFormBanner", "FinishFormMedall"}) {
        group.FindChild(name)->GetComponent<engine::SpriteRenderer>()->SetSortingLayer(Overlay);
    }
    // Background, banner and medal are children 0 to 2, which makes this canvas child 3. Creating
    // anything under the group before it, or swapping it with the labels, would shift that index.
    GameObject& buttons = WorldCanvasChild(group, "FinishFormButtons", 33);
    buttons.GetComponent<engine::ui::Canvas>()->SetSortingLayer(Overlay);
    d.finishFormBackButton = &CanvasButton(buttons, "FinishFormBackButton", {}, {300.0F, 50.0F},
                                           b.Art("button_light"), 40)
                                  .Owner();
    d.finishFormRematchButton = &CanvasButton(buttons, "FinishFormRematchButton", {},
                                              {300.0F, 50.0F}, b.Art("button_light"), 40)
                                     .Owner();
    GameObject& labels = WorldCanvasChild(group, "FinishFormLabels", 34);
    labels.GetComponent<engine::ui::Canvas>()->SetSortingLayer(Overlay);
    auto& versus = Text(labels, "FinishFormVersus", 40, Ink);
    auto& enemy = Text(labels, "FinishFormEnemyName", 60, Ink);
    auto& pointsLabel = Text(labels, "FinishFormPointsLabel", 40, Ink);
    auto& points = Text(labels, "FinishFormPoints", 60, Ink);
    // Text centres its labels; these four are aligned left so that they start from a common edge.
    for (engine::ui::Label* label : {&versus, &enemy, &pointsLabel, &points}) {
        label->SetAlignment(platform::TextAlignment::MiddleLeft);
    }
    d.finishFormVersus = &versus.Owner();
    d.finishFormEnemyName = &enemy.Owner();
    d.finishFormPointsLabel = &pointsLabel.Owner();
    d.finishFormPoints = &points.Owner();

    auto& form = group.AddComponent<Brontix::FinishFormController>();
    form.finishFormEnemyName = &enemy;
    form.finishFormPoints = &points;
    // The renderers are read back through the driver's fields, so those must be filled before this
    // point.
    form.finishFormBanner = d.finishFormBanner->GetComponent<engine::SpriteRenderer>();
    form.finishFormMedall = d.finishFormMedall->GetComponent<engine::SpriteRenderer>();
    form.winMedall = b.Art("medal_win");
    form.loseMedall = b.Art("medal_lose");
    for (std::size_t i = 0; i < BannerLanguages.size(); ++i) {
        form.winBanner[i] = b.Art(std::string("banner_win_") + BannerLanguages[i]);
        form.loseBanner[i] = b.Art(std::string("banner_lose_") + BannerLanguages[i]);
    }
    d.finishForm_Controller = &form;
}

// Places the connection-error pieces at orders 40 to 43, above the finish form's 30 to 34, so the
// error covers a finished game as well. The pictures start with their renderers off, and
// WireConnectionErrorPanel switches off the text and button.
void BuildConnectionError(Builder& b) {
    GameObject& grey = b.Picture("ConnectionErrorGrey", "veil", 40, true, false);
    GameObject& panel =
        b.Picture("ConnectionErrorBackground", "dialog_frame_light", 41, true, false);
    GameObject& smiley = b.Picture("ConnectionErrorSmiley", "connection_smiley", 42, true, false);
    GameObject& canvas = b.Canvas("ConnectionErrorCanvas", 43, true);
    auto& text = CanvasLabel(canvas, "ConnectionErrorText", {}, {300.0F, 100.0F}, 40, Ink);
    auto& button = CanvasButton(canvas, "ConnectionErrorButton", {}, {300.0F, 56.0F},
                                b.Art("button_light"), 44);
    auto& controller = WireConnectionErrorPanel(canvas, grey, panel, smiley, text, button);
    b.driver.connectionError_Controller = &controller;
}

// Builds the house advert as one tree: the picture and the close button are children of the
// backdrop, so they move and hide with it. The backdrop's order of 50 puts it above the connection
// error's pieces.
void BuildHouseAdvert(Builder& b) {
    GameObject& backdrop = b.Picture(
        std::string(Marrowgate::Controllers::HouseAdvert::backgroundObject), "veil", 50, true);
    GameObject& picture = backdrop.CreateChild("QuorvexAdvertisement");
    picture.AddComponent<engine::SpriteRenderer>().SetSortingLayer(Overlay);
    picture.AddComponent<Brontix::QuorvexAdController>();
    const engine::Sprite* sprite = b.Art("icon_close_light");
    GameObject& close = PictureChild(
        backdrop, std::string(Marrowgate::Controllers::HouseAdvert::closeObject), sprite, 52, {});
    close.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(Overlay);
    // The hit box starts disabled, so the close picture takes no press until something enables it.
    // As with the back arrow, a missing sprite gives a one-unit square.
    close
        .AddComponent<engine::HitBox>(sprite != nullptr ? sprite->WorldSize() : Vector2{1.0F, 1.0F})
        .SetEnabled(false);
    close.AddComponent<Brontix::QuorvexAdCloseController>();
    b.driver.quorvexAdBackground = &backdrop;
    b.driver.quorvexAdvertisement = &picture;
    b.driver.quorvexAdvertisementClose = &close;
}

// Creates the static values, the sound controller and the advert countdown, none of which are
// handed to the driver. The countdown's canvas is not one of the kit's world canvases: it keeps
// the default render mode and is laid out in 540 × 960 units.
void BuildKept(engine::Scene& scene, engine::Runtime& runtime) {
    scene.CreateObject("StaticValues").AddComponent<Marrowgate::Helpers::StaticValues>();
    scene.CreateObject("Sound").AddComponent<Marrowgate::Controllers::SoundController>();
    GameObject& counterRoot = scene.CreateObject("AdPanelCounter");
    counterRoot.AddComponent<engine::ui::RectTransform>().SetSizeDelta({540.0F, 960.0F});
    counterRoot.AddComponent<engine::ui::Canvas>().SetSortingOrder(100);
    auto& counter = counterRoot.AddComponent<AdPanelCounter>();
    GameObject& panel = counterRoot.CreateChild("CounterPanel");
    panel.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    // The veil is stretched over the whole canvas and blocks world input, so while the panel is
    // shown a tap can't reach the cards or buttons behind it.
    panel.AddComponent<engine::ui::Image>(older::Art(runtime, "veil")).SetBlocksWorldInput(true);
    GameObject& number = panel.CreateChild("Counter");
    number.AddComponent<engine::ui::RectTransform>().SetSizeDelta({280.0F, 280.0F});
    auto& digits = number.AddComponent<engine::ui::Label>("3");
    digits.SetFontSize(110);
    digits.SetColor(Gold);
    digits.SetAlignment(platform::TextAlignment::MiddleCenter);
    counter.counterTXT = &digits;
    GameObject& title = panel.CreateChild("Title");
    title.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 190.0F}, {480.0F, 60.0F});
    auto& titleLabel = title.AddComponent<engine::ui::Label>();
    titleLabel.SetFontSize(26);
    titleLabel.SetAlignment(platform::TextAlignment::MiddleCenter);
    counter.mainTitleTXT = &titleLabel;
    counter.panel = &panel;
    // Only the panel is deactivated, after its children are wired. The AdPanelCounter component
    // sits on the root, which stays active and can therefore bring the panel back.
    panel.SetActive(false);
}

}  // namespace

void Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // The overlay layer has to be registered before renderers and canvases are assigned to it by
    // name.
    EnsureOverlayLayer(runtime);
    BuildKept(scene, runtime);

    const engine::Sprite* felt = SixteenUnitsTall(runtime, "table_background_light");
    // If the felt picture is missing, a 9 × 16 size stands in, so the camera and borders still get
    // usable measurements.
    const Vector2 atOne = felt != nullptr ? felt->WorldSize() : Vector2{9.0F, 16.0F};
    const Vector2 extent = FittedExtent(runtime, atOne);

    // The driver places and sizes the capture pile; the pile's own start leaves it so.
    Marrowgate::Controllers::CardTable table = Marrowgate::Controllers::BuildCardTable(scene);
    if (auto* pile = table.stackController.Get()) {
        pile->placesItself = false;
    }
    // The card table brings its own AnimationController. Its object is switched off, and the
    // Animation_Controller created at the end of Build is the one the driver uses.
    if (auto* newer = table.animationController.Get()) {
        newer->Owner().SetActive(false);
    }
    // The table's own area pictures are hidden because BuildSide draws the place backgrounds for
    // this scene. The objects remain, and an area that exists must carry a SpriteRenderer.
    for (const auto& place : table.places) {
        if (engine::GameObject* area = place ? place->FindChild("Area") : nullptr) {
            area->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
        }
    }

    GameObject& camera =
        scene.CreateObject(std::string(Marrowgate::Controllers::HouseAdvert::olderTableObject),
                           engine::Camera::kMainCameraTag);
    auto& lens = camera.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height: an extent of 16 units gives 8, so the
    // fitted felt fills the view from top to bottom.
    lens.SetOrthographicSize(extent.y / 2.0F);
    // The driver shares the camera's object, so deactivating that object would stop both.
    auto& driver = camera.AddComponent<Background_Controller>();
    driver.mCamera = &camera;
    driver.places = table.places;
    driver.cards = table.cardsRoot;
    driver.stack = table.stack;
    driver.exampleCard = table.exampleCard;

    Builder b{scene, runtime, driver};
    // The felt draws at order 0, beneath the side pictures, which begin at 1. A null sprite is
    // passed on as it is and leaves an object without a picture.
    driver.background = &PictureObject(
        scene, std::string(Marrowgate::Controllers::HouseAdvert::tableBackgroundObject), felt, 0,
        {});
    // The borders use order 60, the highest on the overlay here, so they also cover the parts of
    // veils and dialogs that reach past the table's sides.
    for (const char* side : {"BlackBorderLeft", "BlackBorderRight"}) {
        GameObject& border = b.Picture(side, "table_border", 60, true);
        // For a picture measuring 0.08 units a side this gives a strip 30 units wide and as tall
        // as the felt: 30 / 0.08 = 375 across, and for an extent of 16, 16 / 0.08 = 200 upwards.
        border.Transform().SetLocalScale({30.0F / 0.08F, extent.y / 0.08F, 1.0F});
        (std::string(side) == "BlackBorderLeft" ? driver.blackBorderLeft
                                                : driver.blackBorderRight) = &border;
    }
    BuildSide(b, true);
    BuildSide(b, false);
    BuildHeader(b);
    GameObject& coin = b.Picture("DealerCoin", "dealer_coin", 10, true);
    // The coin is hidden by deactivating its object, whereas the banner below only has its
    // renderer off, so each needs its own kind of call to appear.
    coin.SetActive(false);
    driver.dealerCoin = &coin;
    driver.zumbraBanner = &b.Picture("ZumbraBanner", "zumbra_banner", 22, true, false);
    BuildFinishForm(b);
    BuildConnectionError(b);
    BuildHouseAdvert(b);

    GameObject& animations = scene.CreateObject("Animation_Controller");
    driver.animation_Controller = &animations.AddComponent<Animation_Controller>();
}

}  // namespace zumbra::scenes::oldergame
