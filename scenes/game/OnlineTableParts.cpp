/*
 * Adds the pieces the table scene needs for online play: a hidden dialog for a lost connection and
 * two components that start disabled. BuildOnlineTableParts makes the dialog first and registers
 * it by name, then gives the same safe area and the same two player areas to both components.
 * Handles to the components go back to the caller, as nothing here enables them; the dialog is not
 * returned and is found through the registry.
 */
#include "scenes/game/OnlineTableParts.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "online/FirebaseMultiplayerController.h"
#include "online/connection/ConnectionCheckHelper.h"
#include "online/connection/ConnectionLostPopup.h"

namespace zumbra::scenes::game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using platform::TextAlignment;

constexpr engine::Color PanelInk{0.227F, 0.180F, 0.133F, 1.0F};
constexpr engine::Color ButtonInk{1.0F, 1.0F, 1.0F, 1.0F};

// Anchors and pivot all sit at the middle of the parent, so `centre` is an offset from there. In
// the 330 high box the OK button at -106, 72 high, reaches from -142 to -70 and stays inside the
// lower edge at -165.
RectTransform& Place(GameObject& object, Vector2 centre, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetLayout({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, centre, size);
    return rect;
}

// `size` is also the upper limit: best fit may shrink a long text down to 12 to keep it in its
// box. Raycasts are off so that a caption does not catch the click meant for the button it lies
// on.
engine::ui::Label& AddText(GameObject& object, int size, engine::Color colour, bool bold) {
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetFontSize(size);
    label.SetColor(colour);
    label.SetAlignment(TextAlignment::MiddleCenter);
    label.SetStyle(bold ? platform::FontStyle::Bold : platform::FontStyle::Regular);
    label.SetWrap(true);
    label.SetBestFit(true);
    label.SetBestFitMinSize(12);
    label.SetBestFitMaxSize(size);
    label.SetRaycastTarget(false);
    return label;
}

void BuildConnectionLostPopup(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    const auto& art = canvas.GetRuntime().Get<engine::SpriteLibrary>();
    GameObject& root = canvas.CreateChild("PopupConnectionLost");
    // Anchors in opposite corners with no offset and no extra size stretch the root over the whole
    // canvas, whatever its size.
    root.AddComponent<RectTransform>().SetLayout({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F},
                                                 {0.0F, 0.0F}, {0.0F, 0.0F});
    auto& popup = root.AddComponent<engine::ui::Popup>();
    GameObject& veil = root.CreateChild("Veil");
    veil.AddComponent<RectTransform>().SetLayout({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F},
                                                 {0.0F, 0.0F}, {0.0F, 0.0F});
    auto& dimming = veil.AddComponent<engine::ui::Image>(art.Find("veil"));
    // Keeps a press beside the dialog from reaching the table behind it.
    dimming.SetBlocksWorldInput(true);
    dimming.SetBackdrop(true);
    GameObject& sub = root.CreateChild("SubContainer");
    auto& subRect = Place(sub, {0.0F, 0.0F}, {460.0F, 330.0F});
    // The cream frame in both themes, as the finish popup has it: it reads over either table.
    sub.AddComponent<engine::ui::Image>(art.Find("dialog_frame_light")).SetRaycastTarget(true);

    auto& lost = root.AddComponent<Marrowgate::UI::Popups::ConnectionLostPopup>();
    lost.thisPopup = &popup;
    lost.container = root.GetComponent<RectTransform>();
    lost.subContainer = &subRect;
    GameObject& icon = sub.CreateChild("Icon");
    Place(icon, {0.0F, 104.0F}, {84.0F, 84.0F});
    icon.AddComponent<engine::ui::Image>(art.Find("icon_close_light")).SetRaycastTarget(false);
    GameObject& text = sub.CreateChild("ConnectionLostText");
    Place(text, {0.0F, 10.0F}, {400.0F, 100.0F});
    lost.containerText = &AddText(text, 22, PanelInk, true);

    GameObject& ok = sub.CreateChild("OKButton");
    Place(ok, {0.0F, -106.0F}, {220.0F, 72.0F});
    ok.AddComponent<engine::ui::Image>(art.Find("button_small_light")).SetRaycastTarget(true);
    auto& button = ok.AddComponent<engine::ui::Button>();
    button.OnClickEvent().AddBound(lost,
                                   &Marrowgate::UI::Popups::ConnectionLostPopup::OKButtonClicked);
    GameObject& caption = ok.CreateChild("Text");
    Place(caption, {0.0F, 2.0F}, {180.0F, 56.0F});
    AddText(caption, 24, ButtonInk, true).SetText("OK");

    // Switched off last, once the children and the click are wired, so the registry receives a
    // complete but inactive popup.
    root.SetActive(false);
    registry.Register("PopupConnectionLost", root);
}

}  // namespace

OnlineTableParts BuildOnlineTableParts(engine::Scene& scene, GameObject& popupCanvas,
                                       engine::ui::PopupRegistry& registry,
                                       Marrowgate::Helpers::SafeArea& safeArea,
                                       RectTransform& enemyArea, RectTransform& playerArea) {
    BuildConnectionLostPopup(popupCanvas, registry);
    GameObject& watchdogObject = scene.CreateObject("ConnectionCheckHelper");
    auto& watchdog = watchdogObject.AddComponent<Marrowgate::Helpers::ConnectionCheckHelper>();
    // Disabled straight after creation, before its references are filled in; the table controller
    // below is treated alike.
    watchdog.SetEnabled(false);
    watchdog.safeArea = &safeArea;
    watchdog.enemyArea = &enemyArea;
    watchdog.playerArea = &playerArea;
    GameObject& tableObject = scene.CreateObject("MultiPlayerGameController");
    auto& table = tableObject.AddComponent<Marrowgate::Controllers::MultiPlayerGameController>();
    table.SetEnabled(false);
    table.safeArea = &safeArea;
    table.enemyArea = &enemyArea;
    table.playerArea = &playerArea;
    // The coordinator is looked up at each call and not captured, so the table can be built before
    // one exists. A call without an instance does nothing.
    table.announceListening = [] {
        if (auto* coordinator =
                Marrowgate::Controllers::FirebaseMultiplayerController::Instance()) {
            coordinator->OnlineTableListening();
        }
    };
    OnlineTableParts parts;
    parts.connectionCheckHelper = &watchdog;
    parts.multiPlayerGameController = &table;
    return parts;
}

}  // namespace zumbra::scenes::game
