/*
 * Builds a canvas by code with a menu view, a lobby view and a popup template. Small helpers
 * create a placed child object and add widgets to it, and BuildUi puts the pieces together.
 * Buttons and views are linked by name: a button is bound to a navigation name, and the navigator
 * switches views on or off for that name. The popup is found by its registered name in the same
 * way.
 */
#include "tests/backends/sdl/demo/DemoUi.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFramework.h"
#include "engine/ui/ViewNavigator.h"

namespace backends::sdl::demo {
namespace {

using engine::GameObject;
using engine::Vector2;
using platform::TextAlignment;
namespace ui = engine::ui;

constexpr engine::Color kGold{0.95f, 0.8f, 0.35f, 1.0f};
constexpr engine::Color kPaper{0.97f, 0.95f, 0.9f, 1.0f};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color kVeil{0.0f, 0.0f, 0.0f, 0.6f};

// Each name is used both by a button and by the navigator's bindings, so the two sides must share
// these constants to stay linked.
constexpr std::string_view kToLobby = "Multiplayer";
constexpr std::string_view kToMenu = "Menu";

// The frame counter of the GUI pass, at the top left.
class FrameCounter : public ui::GuiComponent {
public:
    void OnGui(ui::ImmediateGui& gui) override {
        const auto& screen = GetRuntime().Screen();
        // The text is two percent of the screen height: 1920 gives 1920 × 2 / 100 = 38.
        // Multiplying first matters, because 2 / 100 in integers is 0.
        const int size = screen.Height() * 2 / 100;
        gui.Label({0, 0, static_cast<float>(screen.Width()), static_cast<float>(size)},
                  "frame " + std::to_string(GetRuntime().Time().FrameCount()), size,
                  {0.0f, 0.0f, 0.5f, 1.0f});
    }
};

// A child of `parent`, anchored to the parent's top centre, `top` canvas units below its top.
GameObject& Box(GameObject& parent, std::string name, float top, Vector2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    // Both anchors and the pivot sit at the top centre, and y grows upwards, so a distance below
    // the top is passed as a negative value.
    object.AddComponent<ui::RectTransform>().SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top},
                                                       size);
    return object;
}

// Stretches the child over its parent. The size is relative to the parent's, so an inset of {20,
// 0} passes -40 for the width and leaves 20 units free on each side.
GameObject& Fill(GameObject& parent, std::string name, Vector2 inset = {}) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<ui::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                       {-2 * inset.x, -2 * inset.y});
    return object;
}

ui::Label& Caption(GameObject& parent, std::string name, std::string text, int size,
                   TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto& label = Fill(parent, std::move(name), {20, 0}).AddComponent<ui::Label>(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(kInk);
    // The label lies over its button or field, so it is taken out of hit testing and presses reach
    // the widget itself.
    label.SetRaycastTarget(false);
    return label;
}

// The image gives the button its visible area, and the caption is a child that moves with it. The
// returned reference lets the caller attach the click action.
ui::Button& MakeButton(GameObject& parent, std::string name, float top, std::string text) {
    GameObject& object = Box(parent, std::move(name), top, {640, 130});
    object.AddComponent<ui::Image>().SetColor(kGold);
    auto& button = object.AddComponent<ui::Button>();
    Caption(object, "Caption", std::move(text), 48).SetStyle(platform::FontStyle::Bold);
    return button;
}

// The text and placeholder labels are created before the InputField, which is handed no reference
// to them. Keep their names and this order when changing the field.
void MakeField(GameObject& parent) {
    GameObject& object = Box(parent, "NameField", 560, {640, 110});
    object.AddComponent<ui::Image>().SetColor(kPaper);
    Caption(object, "Text", "", 44, TextAlignment::MiddleLeft);
    Caption(object, "Placeholder", "Your name", 44, TextAlignment::MiddleLeft)
        .SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    auto& field = object.AddComponent<ui::InputField>();
    field.SetCharacterLimit(16);
}

// As with the text field, the label child exists before the component that uses this object. It
// starts empty.
void MakeDropdown(GameObject& parent) {
    GameObject& object = Box(parent, "LanguageDropdown", 700, {640, 110});
    object.AddComponent<ui::Image>().SetColor(kPaper);
    Caption(object, "Label", "", 44, TextAlignment::MiddleLeft);
    object.AddComponent<ui::Dropdown>().AddOptions(
        {{"English", nullptr}, {"Español", nullptr}, {"Deutsch", nullptr}});
}

// Builds a scrolling list: a fixed view, a content object that grows with its rows, and rows
// cloned from a hidden template.
void MakeList(GameObject& parent) {
    GameObject& view = Box(parent, "List", 1300, {640, 520});
    view.AddComponent<ui::Image>().SetColor({1, 1, 1, 0.25f});
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<ui::RectTransform>();
    // The content spans the view's width, hangs from its top edge and starts with no height. The
    // size fitter supplies the height from the rows.
    contentRect.SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& group = content.AddComponent<ui::VerticalLayoutGroup>();
    group.SetSpacing(12);
    group.SetPadding({12, 12, 12, 12});
    content.AddComponent<ui::ContentSizeFitter>().SetVerticalFit(
        ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&contentRect);

    // The template is a child of the view and not of the content, so the layout group does not
    // reserve a place for it.
    GameObject& row = Box(view, "RowTemplate", 0, {600, 100});
    row.AddComponent<ui::Image>().SetColor(kPaper);
    row.AddComponent<ui::Button>();
    Caption(row, "Caption", "", 40, TextAlignment::MiddleLeft);
    row.SetActive(false);
    // Eight rows of 100 with seven gaps of 12 and padding of 24 need 908 units, more than the
    // view's 520, so there is something to scroll.
    for (int i = 1; i <= 8; ++i) {
        GameObject& copy = engine::Instantiate(row, &content);
        copy.SetName("Row" + std::to_string(i));
        // The lookup is used without a null check, so the template must keep a child called
        // "Caption" that has a Label.
        copy.FindChild("Caption")->GetComponent<ui::Label>()->SetText("Match " + std::to_string(i));
        // A clone copies the template's inactive state and has to be switched on itself.
        copy.SetActive(true);
    }
}

void MakePopupTemplate(GameObject& canvas, ui::PopupRegistry& registry) {
    GameObject& popup = Fill(canvas, std::string(kDemoPopup));
    auto& veil = popup.AddComponent<ui::Image>();
    veil.SetColor(kVeil);
    // The veil fills the canvas and keeps presses from reaching the card in the world behind the
    // popup.
    veil.SetBlocksWorldInput(true);
    auto& component = popup.AddComponent<ui::Popup>();
    GameObject& panel = Box(popup, "Panel", 620, {800, 560});
    panel.AddComponent<ui::Image>().SetColor(kPaper);
    auto& message =
        Box(panel, "Message", 60, {720, 240})
            .AddComponent<ui::Label>("A popup of the UI framework, shown out of queue.");
    message.SetFontSize(46);
    message.SetColor(kInk);
    message.SetAlignment(TextAlignment::MiddleCenter);
    auto& close = MakeButton(panel, "Close", 360, "Close");
    // The click is bound to the Popup component on the root, so closing hides veil and panel
    // together.
    close.OnClickEvent().AddBound(component, &ui::Popup::Hide);
    // The template is inactive before it is registered, so it does not cover the menu when the
    // scene starts.
    popup.SetActive(false);
    registry.Register(std::string(kDemoPopup), popup);
}

}  // namespace

// Creates the canvas with its scaler, registry and navigator first, because the views and the
// popup below are attached to them.
void BuildUi(engine::Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // The value 0.5 weighs width and height equally when the screen's shape differs from 1080 ×
    // 1920.
    scaler.SetMatchWidthOrHeight(0.5f);
    canvas.AddComponent<ui::Canvas>();
    auto& registry = canvas.AddComponent<ui::PopupRegistry>();
    auto& navigator = canvas.AddComponent<ui::ViewNavigator>();

    GameObject& menu = Fill(canvas, "MenuView");
    auto& title = Box(menu, "Title", 80, {900, 180}).AddComponent<ui::Label>("Zumbra");
    title.SetStyle(platform::FontStyle::Bold);
    // The title's size is chosen to fit its 900 × 180 box, up to 140, instead of being fixed.
    title.SetBestFit(true);
    title.SetBestFitMaxSize(140);
    title.SetAlignment(TextAlignment::MiddleCenter);
    title.SetColor(kPaper);
    auto& show = MakeButton(menu, "ShowPopup", 270, "Show popup");
    // The handler receives the button as its argument and captures nothing. It looks up the UI
    // framework at the time of the click, not while the scene is being built.
    show.OnClickEvent().AddBound(
        show, std::function<void(ui::Button&)>([](ui::Button& b) {
            b.GetRuntime().Get<ui::UiFramework>().ShowPopupOutOfQueue(kDemoPopup);
        }));
    ui::BindNavigation(MakeButton(menu, "Online", 420, "Online"), std::string(kToLobby));
    MakeField(menu);
    MakeDropdown(menu);
    MakeList(menu);

    GameObject& lobby = Fill(canvas, "LobbyView");
    Caption(Box(lobby, "LobbyTitle", 200, {900, 160}), "Caption", "Online lobby", 80)
        .SetColor(kPaper);
    ui::BindNavigation(MakeButton(lobby, "Back", 420, "Back"), std::string(kToMenu));
    // The lobby starts hidden, in step with the bindings below, which show exactly one of the two
    // views at a time.
    lobby.SetActive(false);
    // Each name needs two bindings, one to hide the view being left and one to show the other.
    // Going to the lobby turns the menu off and the lobby on, and "Menu" does the reverse.
    navigator.Bind(std::string(kToLobby), menu, false);
    navigator.Bind(std::string(kToLobby), lobby, true);
    navigator.Bind(std::string(kToMenu), lobby, false);
    navigator.Bind(std::string(kToMenu), menu, true);

    MakePopupTemplate(canvas, registry);
    // The counter draws in the GUI pass, so it lives on its own object outside the canvas and
    // stays on when views change.
    scene.CreateObject("FrameCounter").AddComponent<FrameCounter>();
}

}  // namespace backends::sdl::demo
