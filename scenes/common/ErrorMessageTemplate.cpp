/*
 * Builds one modal error popup as an object tree and registers it under a fixed name. The root
 * fills the canvas and carries the popup behaviour, the veil image and the error script; the panel
 * below it holds the message label and the OK button. The tree is finished and switched off before
 * the registry gets it.
 */
#include "scenes/common/ErrorMessageTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/popups/ErrorMessagePopup.h"

namespace zumbra::scenes {

namespace {

engine::GameObject& Centred(engine::GameObject& parent, std::string name, engine::Vector2 centre,
                            engine::Vector2 size) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::ui::RectTransform>().SetLayout({0.5F, 0.5F}, {0.5F, 0.5F},
                                                               {0.5F, 0.5F}, centre, size);
    return object;
}

// Centred text that shrinks from its given size to no less than 12 when the box is too small, so
// callers pass 12 or more. It takes no pointer hits, which leaves a click on the OK caption to the
// button under it.
engine::ui::Label& Text(engine::GameObject& object, int size, engine::Color ink) {
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetFontSize(size);
    label.SetColor(ink);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    label.SetBestFit(true);
    label.SetBestFitMinSize(12);
    label.SetBestFitMaxSize(size);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void BuildErrorMessagePopup(engine::GameObject& canvas, engine::ui::PopupRegistry& registry,
                            const ErrorMessageArt& art) {
    constexpr const char* name = "PopupErrorMessage";
    engine::GameObject& root = canvas.CreateChild(name);
    root.AddComponent<engine::ui::RectTransform>().SetLayout(
        {0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto& popup = root.AddComponent<engine::ui::Popup>();
    auto& veil = root.AddComponent<engine::ui::Image>(art.veil);
    veil.SetBlocksWorldInput(true);
    veil.SetBackdrop(true);

    engine::GameObject& frame = Centred(root, "Frame", {0.0F, 0.0F}, {440.0F, 280.0F});
    frame.AddComponent<engine::ui::Image>(art.frame);
    auto& error = root.AddComponent<Marrowgate::UI::Popups::ErrorMessagePopup>();
    error.errorMessageText =
        &Text(Centred(frame, "ErrorMessage", {0.0F, 40.0F}, {380.0F, 150.0F}), 24, art.ink);

    // The button's top edge is 51 below the panel's centre (84 - 33) and the message box ends 35
    // below it (75 - 40), so 16 stay free between them.
    engine::GameObject& ok = Centred(frame, "OKButton", {0.0F, -84.0F}, {220.0F, 66.0F});
    ok.AddComponent<engine::ui::Image>(art.button);
    auto& button = ok.AddComponent<engine::ui::Button>();
    button.OnClickEvent().AddBound(popup, &engine::ui::Popup::Hide);
    auto& caption =
        Text(Centred(ok, "Text", {0.0F, 2.0F}, {180.0F, 50.0F}), 26, {1.0F, 1.0F, 1.0F, 1.0F});
    caption.SetText("OK");
    root.SetActive(false);
    registry.Register(name, root);
}

}  // namespace zumbra::scenes
