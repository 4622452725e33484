/*
 * Builds the card-table scene in code: camera, felt, card places, header, score rows, popups and
 * the controllers that run them. Small helpers create or place one element; larger builders pass
 * references back in structs or out parameters. Build runs them in order, because later steps need
 * what earlier ones made: the navigator before the themed pictures, the registry before the
 * popups, and GameController last, once the objects it points to exist. World objects are placed
 * in camera units, canvas elements in reference pixels. Themes switch through navigator bindings
 * that show one picture of a pair and hide the other.
 */
#include "scenes/game/GameScene.h"

#include "scenes/game/OnlineTableParts.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFramework.h"
#include "engine/ui/ViewNavigator.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/helpers/SafeArea.h"
#include "foundation/helpers/StaticValues.h"
#include "foundation/popups/ShowPopupHelper.h"
#include "foundation/sound/Audio_Controller.h"
#include "foundation/sound/SoundController.h"
#include "foundation/ui/NavigationMessages.h"
#include "scenes/common/ErrorMessageTemplate.h"
#include "scenes/common/PortraitShape.h"
#include "table/animation/AnimationController.h"
#include "table/places/Place_Controller.h"
#include "table/scene/CardTableBuilder.h"
#include "table/singleplayer/BannerPopups.h"
#include "table/singleplayer/FinishFormPopup.h"
#include "table/singleplayer/GameController.h"
#include "table/singleplayer/GameOverviewControllerCustom.h"
#include "table/singleplayer/GameView.h"
#include "table/singleplayer/SinglePlayerGameController.h"
#include "table/singleplayer/ThemeController.h"

namespace zumbra::scenes::game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using platform::TextAlignment;

// Half the visible height in world units. At the reference shape 960 pixels cover 10 units, so one
// unit is 96 canvas pixels: PlayerY at -3.6 lies 1.4 units, about 134 pixels, above the bottom
// edge.
constexpr float OrthographicSize = 5.0F;
constexpr Vector2 Reference{kPortraitWidth, kPortraitHeight};
// World layout (orthographic size 5: ten units from the bottom edge to the top edge).
constexpr float BoardY = 0.35F;
// Stretches only the height of the board's Area child; Build works out the width from the screen.
constexpr float BoardAreaScaleY = 1.6F;
constexpr float PlayerY = -3.6F;
constexpr float EnemyY = 3.75F;
// Undealt cards wait off the right edge, so every deal slides in.
constexpr engine::Vector3 DeckWaitingPoint{4.8F, 0.6F, 0.0F};
// Canvas layout (reference pixels from the top edge).
constexpr float HeaderHeight = 130.0F;
// Deep enough to take in the enemy's score row, which starts at 204, is 34 high and so ends at
// 238.
constexpr float EnemyAreaHeight = 240.0F;
// The player's score row begins 360 above the bottom edge, which leaves 66 pixels between it and
// this area.
constexpr float PlayerAreaHeight = 294.0F;
constexpr float EnemyScoresTop = 204.0F;
// Above the reach of a slid-out lay-down tab. From the bottom edge, as the player's hand is
// placed: on a screen taller than the reference the extra height opens between the two.
constexpr float PlayerScoresBottom = 360.0F;
constexpr engine::Color Ink{1.0F, 1.0F, 1.0F, 1.0F};
constexpr engine::Color Gold{0.93F, 0.8F, 0.45F, 1.0F};
constexpr engine::Color FrameInkLight{0.16F, 0.13F, 0.1F, 1.0F};
constexpr engine::Color FrameGold{0.6F, 0.43F, 0.1F, 1.0F};

// The light and dark picture of one element, meant to be active one at a time. Both pointers have
// to be set before BindTheme, which dereferences both.
struct Themed {
    GameObject* light = nullptr;
    GameObject* dark = nullptr;
};

// Finds sprites by name with call syntax, as in art("medal_win"). It keeps only a pointer to the
// runtime's library, so it must not outlive the runtime. BuildBackground tests the result for null
// before it reads the sprite's size.
class SceneArt {
public:
    explicit SceneArt(engine::Runtime& runtime) : library_(&runtime.Get<engine::SpriteLibrary>()) {}
    [[nodiscard]] const engine::Sprite* operator()(const std::string& name) const {
        return library_->Find(name);
    }

private:
    const engine::SpriteLibrary* library_;
};

// Anchors are fractions of the parent with y growing upwards, so 1 is its top edge. Where both
// anchors are equal, size is the plain size; where they differ, size is added to the span between
// them, so a width of 0 with anchors 0 and 1 is exactly the parent's width. It adds the component
// itself, so call it once per object.
RectTransform& Rect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// A rectangle hanging from the parent's top edge: `top` pixels down, centred at x.
RectTransform& FromTop(GameObject& object, float x, float top, Vector2 size) {
    return Rect(object, {0.5F, 1.0F}, {0.5F, 1.0F}, {0.5F, 1.0F}, {x, -top}, size);
}

// Zero size over full anchors gives the parent's own size and keeps following it when the parent
// changes.
RectTransform& Stretch(GameObject& object) {
    return Rect(object, {0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.0F, 0.0F});
}

// Raycasts are off so that a caption does not take the click meant for the button beneath it.
engine::ui::Label& AddLabel(GameObject& object, std::string text, int size, TextAlignment alignment,
                            engine::Color colour = Ink,
                            platform::FontStyle style = platform::FontStyle::Bold) {
    auto& label = object.AddComponent<engine::ui::Label>(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(colour);
    label.SetStyle(style);
    label.SetRaycastTarget(false);
    return label;
}

// The text starts empty. Callers keep the returned label in Header or in a popup component, and
// whoever holds it there supplies the words.
engine::ui::Label& LabelAt(GameObject& parent, std::string name, float x, float top, Vector2 size,
                           int fontSize, TextAlignment alignment, engine::Color colour = Ink) {
    GameObject& object = parent.CreateChild(std::move(name));
    FromTop(object, x, top, size);
    return AddLabel(object, "", fontSize, alignment, colour);
}

// The header's texts stay on one line in every language: too long, they shrink instead.
engine::ui::Label& OneLine(engine::ui::Label& label) {
    label.SetWrap(false);
    label.SetBestFit(true);
    // The size already set becomes the upper bound, so the font size has to be set first: a label
    // made at 22 may shrink from 22 down to 10.
    label.SetBestFitMaxSize(label.FontSize());
    label.SetBestFitMinSize(10);
    return label;
}

// For pictures that take no pointer hits. The buttons in this scene add their Image directly
// instead, so that it keeps its default raycast setting and can be clicked.
engine::ui::Image& AddImage(GameObject& object, const engine::Sprite* sprite) {
    auto& image = object.AddComponent<engine::ui::Image>(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// Two stretched pictures of one element, the light one shown first; the theme messages switch.
Themed ThemedImages(GameObject& parent, const SceneArt& art, const std::string& stem) {
    // Object names double as sprite names: the stem game_header needs the sprites
    // game_header_light and game_header_dark.
    Themed themed;
    themed.light = &parent.CreateChild(stem + "_light");
    Stretch(*themed.light);
    AddImage(*themed.light, art(stem + "_light"));
    themed.dark = &parent.CreateChild(stem + "_dark");
    Stretch(*themed.dark);
    AddImage(*themed.dark, art(stem + "_dark"));
    themed.dark->SetActive(false);
    return themed;
}

// Each mode message needs two bindings, one to show its own picture and one to hide the other.
// With one left out, a switch could leave both pictures active, or neither.
void BindTheme(engine::ui::ViewNavigator& navigator, const Themed& themed) {
    navigator.Bind(std::string(Marrowgate::UI::kNavigateDarkMode), *themed.dark, true);
    navigator.Bind(std::string(Marrowgate::UI::kNavigateDarkMode), *themed.light, false);
    navigator.Bind(std::string(Marrowgate::UI::kNavigateLightMode), *themed.light, true);
    navigator.Bind(std::string(Marrowgate::UI::kNavigateLightMode), *themed.dark, false);
}

GameObject& MakeCanvas(engine::Scene& scene, std::string name, engine::ui::Canvas::RenderMode mode,
                       std::string layer, int order) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>().SetSizeDelta(Reference);
    auto& scaler = object.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetReferenceResolution(Reference);
    // Tall phones keep the reference width; shorter screens match the height (FollowScreenRatio).
    scaler.SetMatchWidthOrHeight(0.0F);
    // Has to come after the scaler is added, because FollowScreenRatio fetches it from this
    // object.
    FollowScreenRatio(object);
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetMode(mode);
    canvas.SetSortingLayer(std::move(layer));
    canvas.SetSortingOrder(order);
    return object;
}

void BuildCamera(engine::Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera", engine::Camera::kMainCameraTag);
    camera.Transform().SetPosition({0.0F, 0.0F, -10.0F});
    auto& lens = camera.AddComponent<engine::Camera>();
    // BuildBackground works out the felt's scale from the same constant, so the camera's view and
    // the felt change together.
    lens.SetOrthographicSize(OrthographicSize);
    lens.SetBackground({0.05F, 0.2F, 0.13F, 1.0F});
}

// The felt under everything, scaled to cover the camera's view of any screen.
GameObject& BuildBackground(engine::Scene& scene, const SceneArt& art,
                            engine::ui::ViewNavigator& navigator) {
    engine::Runtime& runtime = scene.GetRuntime();
    GameObject& background = scene.CreateObject("Background");
    const engine::Screen& screen = runtime.Screen();
    // The orthographic size is a half height, hence the doubling to 10 units. For the width below,
    // a 1920 × 1080 window gives 10 × 1.78 = 17.8 units, while a 1080 × 2400 phone gets the lower
    // limit of 5.625. Raising both screen sides to at least 1 avoids a division by zero while the
    // window has no size.
    const float visibleHeight = 2.0F * OrthographicSize;
    // At least the reference shape's width, so a window later resized wider still has felt.
    const float visibleWidth =
        visibleHeight * std::max(kPortraitWidth / kPortraitHeight,
                                 static_cast<float>(std::max(screen.Width(), 1)) /
                                     static_cast<float>(std::max(screen.Height(), 1)));
    Themed themed;
    for (const char* theme : {"light", "dark"}) {
        GameObject& felt = background.CreateChild(std::string("Felt_") + theme);
        const engine::Sprite* sprite = art(std::string("table_background_") + theme);
        auto& renderer = felt.AddComponent<engine::SpriteRenderer>(sprite);
        renderer.SetSortingLayer("Default");
        // Backdrops may reach past the portrait column, so the felt also fills the sides of a
        // wider window.
        renderer.SetBackdrop(true);
        if (sprite != nullptr) {
            const Vector2 size = sprite->WorldSize();
            // The larger ratio covers both directions and keeps the picture's proportions. A
            // sprite of 5 × 8 units in a view of 5.625 × 10 needs 1.125 across and 1.25 down; 1.25
            // makes it 6.25 × 10 and leaves no gap.
            const float cover = std::max(visibleWidth / size.x, visibleHeight / size.y);
            felt.Transform().SetLocalScale({cover, cover, 1.0F});
        }
        (std::string(theme) == "light" ? themed.light : themed.dark) = &felt;
    }
    themed.dark->SetActive(false);
    BindTheme(navigator, themed);
    return background;
}

// A score board of five counters (sweeps, cards, sevens, coins, seven of coins), each a label
// with its icon as child 0, in one row `offset` pixels from the canvas top (or, fromBottom, with
// its lower edge that far above the canvas bottom).
std::array<engine::Handle<GameObject>, 5> BuildScoreBoard(GameObject& canvas, const SceneArt& art,
                                                          std::string name, float offset,
                                                          bool fromBottom) {
    // This order is also the order of the returned labels. SetScoreLabels receives them by
    // position only, so moving an entry here moves the counter it stands for.
    static constexpr std::array<const char*, 5> icons{"score_icon_sweeps", "score_icon_cards",
                                                      "score_icon_sevens", "score_icon_coins",
                                                      "score_icon_seven_of_coins"};
    GameObject& row = canvas.CreateChild(std::move(name));
    if (fromBottom) {
        Rect(row, {0.5F, 0.0F}, {0.5F, 0.0F}, {0.5F, 0.0F}, {0.0F, offset}, {470.0F, 34.0F});
    } else {
        FromTop(row, 0.0F, offset, {470.0F, 34.0F});
    }
    std::array<engine::Handle<GameObject>, 5> labels;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        GameObject& item = row.CreateChild(std::string("Score_") + icons[i]);
        // Labels start at 40, which leaves room for the first icon, and repeat every 94 pixels.
        // The fifth runs from 416 to 466 and so still fits the row's width of 470.
        Rect(item, {0.0F, 0.5F}, {0.0F, 0.5F}, {0.0F, 0.5F},
             {static_cast<float>(i) * 94.0F + 40.0F, 0.0F}, {50.0F, 34.0F});
        AddLabel(item, "0", 22, TextAlignment::MiddleLeft);
        GameObject& icon = item.CreateChild("Icon");
        // Anchored to the label's left edge with its own right edge as pivot, the icon ends 4
        // pixels before the number and begins 36 before it. The first one therefore starts 4
        // pixels inside the row.
        Rect(icon, {0.0F, 0.5F}, {0.0F, 0.5F}, {1.0F, 0.5F}, {-4.0F, 0.0F}, {32.0F, 32.0F});
        AddImage(icon, art(icons[i])).SetPreserveAspect(true);
        // Stores the object and not the label, so the holder can reach the number and, as child 0,
        // the icon. A child added before the icon would break that index.
        labels[i] = &item;
    }
    return labels;
}

// Carries the header's parts from BuildHeader to Build, which copies them into the place
// controllers, the overview controller and GameController. The struct itself ends with Build; only
// the copied handles live on.
struct Header {
    engine::Handle<RectTransform> panel;
    engine::Handle<engine::ui::Label> gameLabel;
    engine::Handle<engine::ui::Label> roundLabel;
    engine::Handle<GameObject> timeLabel;
    engine::Handle<engine::ui::Label> playerName;
    engine::Handle<engine::ui::Label> enemyName;
    engine::Handle<engine::ui::Label> playerTotal;
    engine::Handle<engine::ui::Label> enemyTotal;
    engine::Handle<engine::ui::Label> playerCaption;
    engine::Handle<engine::ui::Label> enemyCaption;
    engine::Handle<GameObject> playerArrow;
    engine::Handle<GameObject> enemyArrow;
};

// One side of the header's second row: name, turn arrow, points caption and total.
void BuildSide(GameObject& header, const SceneArt& art, bool player, Header& out) {
    // Both sides use the same offsets from their own centre, 135 pixels left or right of the
    // middle. The enemy side is thus a shifted copy and not a mirror image: the arrow stands left
    // of the name on both.
    const float x = player ? -135.0F : 135.0F;
    const std::string side = player ? "Player" : "Enemy";
    auto& name = OneLine(LabelAt(header, side + "Name", x + 12.0F, 62.0F, {200.0F, 30.0F}, 22,
                                 TextAlignment::MiddleCenter));
    GameObject& arrow = header.CreateChild(side + "TurnArrow");
    FromTop(arrow, x - 96.0F, 64.0F, {26.0F, 26.0F});
    AddImage(arrow, art("turn_arrow")).SetPreserveAspect(true);
    // The caption's box ends at x + 30 with its text aligned right, and the total's box starts at
    // x + 40 with its text aligned left. The two stay 10 pixels apart however many digits the
    // total has.
    auto& caption = OneLine(LabelAt(header, side + "TotalScoreLabel", x - 30.0F, 92.0F,
                                    {120.0F, 26.0F}, 17, TextAlignment::MiddleRight, Gold));
    caption.SetStyle(platform::FontStyle::Regular);
    auto& total = OneLine(LabelAt(header, side + "TotalScore", x + 70.0F, 93.0F, {60.0F, 28.0F}, 24,
                                  TextAlignment::MiddleLeft));
    (player ? out.playerName : out.enemyName) = &name;
    (player ? out.playerArrow : out.enemyArrow) = &arrow;
    (player ? out.playerCaption : out.enemyCaption) = &caption;
    (player ? out.playerTotal : out.enemyTotal) = &total;
}

// The button comes back through backButton because its click handler is a view that Build adds
// afterwards.
Header BuildHeader(GameObject& canvas, const SceneArt& art, engine::ui::ViewNavigator& navigator,
                   engine::ui::Button*& backButton) {
    Header out;
    GameObject& header = canvas.CreateChild("GameHeader");
    // Pivot on the bottom edge: the reference card (the computer's hand row) is placed from it.
    out.panel = &Rect(header, {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 0.0F}, {0.0F, -HeaderHeight},
                      {0.0F, HeaderHeight});
    BindTheme(navigator, ThemedImages(header, art, "game_header"));

    GameObject& back = header.CreateChild("BackButton");
    // With the pivot in the middle, the 48 pixel button sits 12 pixels from the left edge and 8
    // from the top.
    Rect(back, {0.0F, 1.0F}, {0.0F, 1.0F}, {0.5F, 0.5F}, {36.0F, -32.0F}, {48.0F, 48.0F});
    back.AddComponent<engine::ui::Image>(art("button_round_dark"));
    backButton = &back.AddComponent<engine::ui::Button>();
    GameObject& icon = back.CreateChild("Icon");
    Rect(icon, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {34.0F, 34.0F});
    AddImage(icon, art("icon_back_dark"));

    // Measured from the middle, this box covers -185 to 5 and the round label 13 to 163. On a
    // canvas 540 wide the clock begins 170 right of the middle, so the three do not overlap; a
    // longer text has to shrink inside its box.
    out.gameLabel = &OneLine(LabelAt(header, "GameLabel", -90.0F, 14.0F, {190.0F, 34.0F}, 22,
                                     TextAlignment::MiddleRight, Gold));
    out.roundLabel = &OneLine(LabelAt(header, "RoundLabel", 88.0F, 14.0F, {150.0F, 34.0F}, 22,
                                      TextAlignment::MiddleLeft));
    // From the right edge, so the clock stays on screen however narrow the canvas is.
    GameObject& timeObject = header.CreateChild("TimeLabel");
    Rect(timeObject, {1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {-10.0F, -14.0F}, {90.0F, 34.0F});
    auto& time = OneLine(AddLabel(timeObject, "", 18, TextAlignment::MiddleRight));
    time.SetStyle(platform::FontStyle::Regular);
    // The clock is handed on as its object, because GameController takes that and not the label.
    out.timeLabel = &time.Owner();
    BuildSide(header, art, true, out);
    BuildSide(header, art, false, out);
    return out;
}

void BuildKeptServices(engine::Scene& scene, const SceneArt& art) {
    scene.CreateObject("StaticValues").AddComponent<Marrowgate::Helpers::StaticValues>();
    scene.CreateObject("AdmobController").AddComponent<Marrowgate::Controllers::AdmobController>();
    // Order 100 against 10 for the popup canvas puts the countdown over the popups. The counter
    // component sits on the canvas object and only the panel is switched off below, so the
    // component stays active while the panel is hidden.
    GameObject& counterRoot = MakeCanvas(
        scene, "AdPanelCounter", engine::ui::Canvas::RenderMode::ScreenOverlay, "Default", 100);
    auto& counter = counterRoot.AddComponent<AdPanelCounter>();
    GameObject& panel = counterRoot.CreateChild("CounterPanel");
    Stretch(panel);
    auto& veil = panel.AddComponent<engine::ui::Image>(art("veil"));
    veil.SetBlocksWorldInput(true);
    veil.SetBackdrop(true);
    GameObject& plate = panel.CreateChild("Plate");
    Rect(plate, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {280.0F, 280.0F});
    AddImage(plate, art("countdown_panel_dark"));
    GameObject& number = plate.CreateChild("Counter");
    Stretch(number);
    counter.counterTXT = &AddLabel(number, "3", 110, TextAlignment::MiddleCenter, Gold);
    GameObject& title = panel.CreateChild("Title");
    // Centred 190 above the middle and 60 high, the title's lower edge is at 160, which is 20
    // above the top of the plate at 140.
    Rect(title, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 190.0F}, {480.0F, 60.0F});
    counter.mainTitleTXT = &AddLabel(title, "", 26, TextAlignment::MiddleCenter);
    counter.panel = &panel;
    panel.SetActive(false);

    GameObject& sound = scene.CreateObject("Sound");
    sound.AddComponent<Audio_Controller>();
    sound.AddComponent<Marrowgate::Controllers::SoundController>();
}

// A full-screen popup template with its placed container.
GameObject& PopupTemplate(GameObject& canvas, engine::ui::PopupRegistry& registry,
                          const std::string& name, Vector2 containerSize, RectTransform*& container,
                          const engine::Sprite* veil = nullptr) {
    // The name serves as object name and as the key in the registry.
    GameObject& popup = canvas.CreateChild(name);
    Stretch(popup);
    popup.AddComponent<engine::ui::Popup>();
    if (veil != nullptr) {
        // Modal: the dimmed table behind takes no touches.
        GameObject& dim = popup.CreateChild("Veil");
        Stretch(dim);
        auto& dimming = dim.AddComponent<engine::ui::Image>(veil);
        dimming.SetBlocksWorldInput(true);
        dimming.SetBackdrop(true);
    }
    GameObject& sub = popup.CreateChild("SubContainer");
    // Handed back through the parameter, so that the caller can fill it and give it to its popup
    // script as subContainer.
    container = &Rect(sub, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, containerSize);
    // Switched off before it is registered. The callers add their scripts and content to the
    // inactive tree after this function returns.
    popup.SetActive(false);
    registry.Register(name, popup);
    return popup;
}

void BuildBanners(GameObject& canvas, engine::ui::PopupRegistry& registry, const SceneArt& art,
                  engine::ui::ViewNavigator& navigator) {
    // Shared by both banners: each PopupTemplate call overwrites it, so whatever the first banner
    // needs from its container has to be attached before the second call. The banners pass no veil
    // and so add no image that blocks the table's input.
    RectTransform* container = nullptr;
    GameObject& sweep =
        PopupTemplate(canvas, registry, "PopupZumbraBanner", {480.0F, 170.0F}, container);
    AddImage(container->Owner(), art("zumbra_banner"));
    auto& sweepPopup = sweep.AddComponent<Marrowgate::UI::Popups::ZumbraBannerPopup>();
    sweepPopup.thisPopup = sweep.GetComponent<engine::ui::Popup>();
    sweepPopup.subContainer = container;

    GameObject& announcement =
        PopupTemplate(canvas, registry, "PopupAnnouncementBanner", {480.0F, 160.0F}, container);
    // These pictures are bound to the popup canvas's navigator, which is separate from the
    // table's. A theme message has to reach both for the banner and the table to change together.
    BindTheme(navigator, ThemedImages(container->Owner(), art, "announcement_banner"));
    auto& announce = announcement.AddComponent<Marrowgate::UI::Popups::AnnouncementBannerPopup>();
    announce.thisPopup = announcement.GetComponent<engine::ui::Popup>();
    announce.subContainer = container;
    announce.gameLabel = &LabelAt(container->Owner(), "GameLabel", 0.0F, 30.0F, {360.0F, 54.0F}, 40,
                                  TextAlignment::MiddleCenter, Gold);
    announce.roundLabel = &LabelAt(container->Owner(), "RoundLabel", 0.0F, 88.0F, {360.0F, 40.0F},
                                   28, TextAlignment::MiddleCenter);
}

// The return value is the control, for binding the click, so the label comes back through caption.
engine::ui::Button& FormButton(GameObject& parent, const SceneArt& art, const std::string& name,
                               float x, engine::Handle<engine::ui::Label>& caption) {
    GameObject& button = parent.CreateChild(name);
    // Both form buttons share this row, from 520 to 596 inside the form's height of 620. Centred
    // at -112 and 112 and 210 wide, they leave 14 pixels between them.
    FromTop(button, x, 520.0F, {210.0F, 76.0F});
    button.AddComponent<engine::ui::Image>(art("button_small_light"));
    auto& control = button.AddComponent<engine::ui::Button>();
    GameObject& text = button.CreateChild("Text");
    Stretch(text);
    auto& label = AddLabel(text, "", 20, TextAlignment::MiddleCenter);
    label.SetBestFit(true);
    label.SetBestFitMaxSize(20);
    label.SetBestFitMinSize(12);
    caption = &label;
    return control;
}

void BuildFinishForm(GameObject& canvas, engine::ui::PopupRegistry& registry, const SceneArt& art) {
    using Marrowgate::UI::Popups::FinishFormPopup;
    RectTransform* container = nullptr;
    GameObject& popup = PopupTemplate(canvas, registry, "PopupFinishForm", {500.0F, 620.0F},
                                      container, art("veil"));
    auto& form = popup.AddComponent<FinishFormPopup>();
    form.thisPopup = popup.GetComponent<engine::ui::Popup>();
    form.subContainer = container;
    GameObject& frame = container->Owner();
    // The cream frame in both themes: a bright card over the dimmed table reads in either.
    AddImage(frame, art("finish_frame_light"));

    GameObject& banner = frame.CreateChild("Banner");
    FromTop(banner, 0.0F, 28.0F, {440.0F, 120.0F});
    // No picture yet: the banner and the medal depend on who won, and the sprites to choose from
    // are stored in the form at the end of this function.
    form.finishFormBanner = &AddImage(banner, nullptr);
    GameObject& medal = frame.CreateChild("Medal");
    FromTop(medal, 0.0F, 150.0F, {150.0F, 184.0F});
    auto& medalImage = AddImage(medal, nullptr);
    medalImage.SetPreserveAspect(true);
    form.finishFormMedall = &medalImage;
    form.vsText = &LabelAt(frame, "VsText", 0.0F, 340.0F, {400.0F, 36.0F}, 24,
                           TextAlignment::MiddleCenter, FrameGold);
    form.finishFormEnemyName = &LabelAt(frame, "EnemyName", 0.0F, 376.0F, {400.0F, 40.0F}, 28,
                                        TextAlignment::MiddleCenter, FrameInkLight);
    form.pointsText = &LabelAt(frame, "PointsText", 0.0F, 420.0F, {400.0F, 30.0F}, 20,
                               TextAlignment::MiddleCenter, FrameGold);
    form.finishFormPoints = &LabelAt(frame, "Points", 0.0F, 450.0F, {400.0F, 56.0F}, 44,
                                     TextAlignment::MiddleCenter, FrameInkLight);
    auto& rematch = FormButton(frame, art, "RematchButton", -112.0F, form.rematchButtonText);
    form.rematchButton = &rematch;
    // The click goes to the form script on the popup's root, so the button needs no script of its
    // own.
    rematch.OnClickEvent().AddBound(form, &FinishFormPopup::Rematch);
    auto& back = FormButton(frame, art, "FinishBackButton", 112.0F, form.backButtonText);
    back.OnClickEvent().AddBound(form, &FinishFormPopup::Back);

    // The position in this list is the index into both banner arrays, so 0 holds the German
    // pictures and 5 the English ones. Code that picks a banner has to use the same order.
    const std::array<const char*, 6> languages{"de", "pt", "fr", "it", "es", "en"};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        form.winBanner[i] = art(std::string("banner_win_") + languages[i]);
        form.loseBanner[i] = art(std::string("banner_lose_") + languages[i]);
    }
    form.winMedall = art("medal_win");
    form.loseMedall = art("medal_lose");
}

}  // namespace

void Build(engine::Scene& scene) {
    using namespace Marrowgate::Controllers;
    engine::Runtime& runtime = scene.GetRuntime();
    // Set before the objects below name their layers: the felt uses Default, the dealer coin
    // CardLayer and the table canvas Header.
    runtime.Get<engine::SortingLayers>().Set({"Default", "CardLayer", "Header"});
    FitPortraitColumn(scene);
    const SceneArt art(runtime);

    BuildKeptServices(scene, art);
    BuildCamera(scene);

    GameObject& tableCanvas =
        MakeCanvas(scene, "TableCanvas", engine::ui::Canvas::RenderMode::ScreenCamera, "Header", 0);
    // Created ahead of the background and the header, because both bind their light and dark
    // pictures to it.
    auto& navigator = tableCanvas.AddComponent<engine::ui::ViewNavigator>();
    GameObject& background = BuildBackground(scene, art, navigator);

    CardTable table = BuildCardTable(scene);
    // Index 0 is the player, 1 the board and 2 the enemy; placeControllers below follows the same
    // order.
    table.places[0]->Transform().SetPosition({0.0F, PlayerY, 0.0F});
    table.places[1]->Transform().SetPosition({0.0F, BoardY, 0.0F});
    table.places[2]->Transform().SetPosition({0.0F, EnemyY, 0.0F});
    if (GameObject* area = table.places[1]->FindChild("Area")) {
        // As wide as on the reference screen, narrower on a narrower one.
        const engine::Screen& screen = runtime.Screen();
        const float aspect = static_cast<float>(std::max(screen.Width(), 1)) /
                             static_cast<float>(std::max(screen.Height(), 1));
        // The screen's aspect relative to the reference, capped at 1. A 1080 × 2400 screen gives
        // 0.45 × 960 / 540 = 0.8, while 1080 × 1920 and wider screens stay at 1.
        const float widthScale = std::min(1.0F, aspect * kPortraitHeight / kPortraitWidth);
        area->Transform().SetLocalScale({widthScale, BoardAreaScaleY, 1.0F});
    }
    // For both hands only the renderer is turned off, and the Area object itself stays active.
    // Where an Area exists it must carry a SpriteRenderer, since the result is used directly.
    if (GameObject* area = table.places[2]->FindChild("Area")) {
        area->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    }
    if (GameObject* area = table.places[0]->FindChild("Area")) {
        area->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    }
    // The stack starts on the player's spot and the example card on the enemy's.
    table.stack->Transform().SetPosition({0.0F, PlayerY, 0.0F});
    table.exampleCard->Transform().SetPosition({0.0F, EnemyY, 0.0F});
    // The reference view reaches 5 × 0.5625 = 2.8125 units to the right of the centre, so x = 4.8
    // is well outside it.
    table.cardsRoot->Transform().SetPosition(DeckWaitingPoint);

    GameObject& dealerCoin = scene.CreateObject("DealerCoin");
    dealerCoin.AddComponent<engine::SpriteRenderer>(art("dealer_coin"))
        .SetSortingLayer("CardLayer");
    // Hidden from the start; GameController receives a pointer to it below.
    dealerCoin.SetActive(false);

    GameObject& safeAreaObject = tableCanvas.CreateChild("SafeArea");
    Stretch(safeAreaObject);
    auto& safeArea = safeAreaObject.AddComponent<Marrowgate::Helpers::SafeArea>();
    GameObject& enemyArea = tableCanvas.CreateChild("EnemyArea");
    // This rectangle, the player's and the safe area are shared: the overview controller, the
    // single-player controller and the online parts receive the same objects. A change of size
    // made through one of them shows in the others.
    auto& enemyAreaRect = Rect(enemyArea, {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F},
                               {0.0F, EnemyAreaHeight});
    GameObject& playerArea = tableCanvas.CreateChild("PlayerArea");
    auto& playerAreaRect = Rect(playerArea, {0.0F, 0.0F}, {1.0F, 0.0F}, {0.5F, 0.0F}, {0.0F, 0.0F},
                                {0.0F, PlayerAreaHeight});

    engine::ui::Button* backButton = nullptr;
    const Header header = BuildHeader(tableCanvas, art, navigator, backButton);
    // The board, index 1, gets no score row. The player's offset counts from the bottom edge, the
    // enemy's from the top.
    table.placeControllers[0]->SetScoreLabels(
        BuildScoreBoard(tableCanvas, art, "PlayerScores", PlayerScoresBottom, true));
    table.placeControllers[2]->SetScoreLabels(
        BuildScoreBoard(tableCanvas, art, "EnemyScores", EnemyScoresTop, false));
    // GameController is given the same two labels further down, so two components hold each of
    // them.
    table.placeControllers[0]->totalScoreLabel = header.playerTotal;
    table.placeControllers[2]->totalScoreLabel = header.enemyTotal;
    // The view sits on the button's own object. BuildHeader must have run by now, because it is
    // what sets backButton.
    auto& view = backButton->Owner().AddComponent<Marrowgate::UI::Views::GameView>();
    backButton->OnClickEvent().AddBound(view, &Marrowgate::UI::Views::GameView::BackToMenu);

    // An overlay canvas of its own, so the popups do not go through the camera and its sorting
    // layers as the table canvas does.
    GameObject& popupCanvas = MakeCanvas(
        scene, "PopupCanvas", engine::ui::Canvas::RenderMode::ScreenOverlay, "Default", 10);
    // Has to exist before the builders below, which take it by reference to register their
    // templates.
    auto& registry = popupCanvas.AddComponent<engine::ui::PopupRegistry>();
    popupCanvas.AddComponent<Marrowgate::Helpers::ShowPopupHelper>();
    auto& popupNavigator = popupCanvas.AddComponent<engine::ui::ViewNavigator>();
    BuildBanners(popupCanvas, registry, art, popupNavigator);
    BuildFinishForm(popupCanvas, registry, art);
    const OnlineTableParts online = BuildOnlineTableParts(scene, popupCanvas, registry, safeArea,
                                                          enemyAreaRect, playerAreaRect);
    // The online coordinator stays for the whole run and may report an error while the table
    // shows.
    BuildErrorMessagePopup(
        popupCanvas, registry,
        {art("veil"), art("finish_frame_light"), art("button_small_light"), FrameInkLight});

    GameObject& overview = scene.CreateObject("GameOverview");
    auto& headerController = overview.AddComponent<GameOverviewControllerCustom>();
    headerController.safeArea = &safeArea;
    headerController.enemyArea = &enemyAreaRect;
    headerController.playerArea = &playerAreaRect;
    headerController.gameLabel = header.gameLabel;
    headerController.roundLabel = header.roundLabel;

    GameObject& singlePlayer = scene.CreateObject("SinglePlayerGameController");
    auto& tableController = singlePlayer.AddComponent<SinglePlayerGameController>();
    // Off from the start, and nothing in Build turns it on again; GameController gets a pointer to
    // it.
    tableController.SetEnabled(false);
    tableController.safeArea = &safeArea;
    tableController.enemyArea = &enemyAreaRect;
    tableController.playerArea = &playerAreaRect;

    scene.CreateObject("ThemeController").AddComponent<ThemeController>();

    // Comes last because it is linked to most of what was built above. The locals table, header
    // and online only carry pointers and handles; the objects behind them belong to the scene, so
    // the links still hold after Build returns.
    GameObject& driverObject = scene.CreateObject("GameController");
    auto& driver = driverObject.AddComponent<GameController>();
    driver.spritesData = Marrowgate::UI::DynamicUiComponent::GeneratedCards();
    driver.places = table.places;
    driver.background = &background;
    driver.cards = table.cardsRoot;
    driver.stack = table.stack;
    driver.playerNameLabel = header.playerName;
    driver.enemyNameLabel = header.enemyName;
    driver.playerTotalScore = header.playerTotal;
    driver.enemyTotalScore = header.enemyTotal;
    driver.playerTotalScoreLabel = header.playerCaption;
    driver.enemyTotalScoreLabel = header.enemyCaption;
    driver.gameOverviewTimeLabel = header.timeLabel;
    driver.animationController = table.animationController;
    driver.dealerCoin = &dealerCoin;
    driver.exampleCard = table.exampleCard;
    // BuildHeader put this rectangle's pivot on its lower edge, so its position is that of the
    // header's bottom, 130 pixels below the canvas top.
    driver.overviewPanel = header.panel;
    driver.gameOverview_Controller = &headerController;
    driver.playerNameTurnArrow = header.playerArrow;
    driver.enemyNameTurnArrow = header.enemyArrow;
    driver.singlePlayerGameController = &tableController;
    // The driver holds the online controller next to the single-player one, so both kinds of game
    // run from the same table objects.
    driver.connectionCheckHelper = online.connectionCheckHelper;
    driver.multiplayerPlayerGameController = online.multiPlayerGameController;
}

}  // namespace zumbra::scenes::game
