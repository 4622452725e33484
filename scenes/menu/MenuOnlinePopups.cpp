/*
 * Builds the eight popups of the online menu, each inactive and registered under its own name.
 * OnlinePopupTemplate makes the common shell; a builder then adds the popup's component to the
 * shell's root, places labels, fields and buttons in its frame and stores pointers to them in the
 * component. Most clicks run the component's methods, and the OnlineAccess functions handed over
 * link the forms to the account state. Apart from the OK caption and the field hints, no text is
 * set here, so the components have to supply it.
 */
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/popups/ErrorMessagePopup.h"
#include "menus/account/ForgotPopup.h"
#include "menus/account/LoginPopup.h"
#include "menus/account/NewAccountFormPopup.h"
#include "menus/account/RegisterPopup.h"
#include "menus/account/SignOutPopup.h"
#include "menus/lobby/CreateMatchPopup.h"
#include "menus/lobby/SearchOpponentPopup.h"
#include "scenes/menu/GridPlacement.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/OnlineAccess.h"
#include "scenes/menu/OnlineMenuParts.h"

namespace zumbra::scenes::menu {

namespace {

using engine::GameObject;
using engine::ui::Label;
using namespace Marrowgate::UI::Popups;
using platform::TextAlignment;

// The account forms' minimum lengths: an e-mail of 6 units ("a@b.cd"), the 6-character password
// the message names.
const Marrowgate::Helpers::ApplicationSettings accountFormSettings{6, 6, 3};

// fontSize is both the starting size and the upper limit: a long text wraps and shrinks, to 12 at
// the least. The callers pass 20 to 30, above that floor.
Label& TextAt(GameObject& parent, std::string name, engine::Vector2 centre, engine::Vector2 size,
              int fontSize, bool bold = false) {
    GameObject& object = Element(parent, std::move(name), centre, size);
    Label& label = AddLabel(object, fontSize, panelInkLight, TextAlignment::MiddleCenter, bold);
    label.SetWrap(true);
    label.SetBestFit(true);
    label.SetBestFitMinSize(12);
    label.SetBestFitMaxSize(fontSize);
    return label;
}

// Centred and always 360 by 66, so only the height in the frame is chosen; stacked buttons need y
// values more than 66 apart, such as Register's -88 and -170.
MadeButton WideButton(GameObject& frame, std::string name, float y) {
    return AddTextButton(frame, std::move(name), Themed(frame.GetRuntime(), "button"), {0.0f, y},
                         {360.0f, 66.0f}, 24);
}

// A text link: a caption in the panel ink that is a button.
Label& LinkButton(GameObject& frame, std::string name, engine::Vector2 centre,
                  engine::ui::Button*& made) {
    GameObject& object = Element(frame, std::move(name), centre, {200.0f, 44.0f});
    auto& hit = AddImage(object, nullptr, true);
    hit.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The label is returned and the button goes out through `made`, because callers need both: the
    // label for its text, the button for its click.
    made = &object.AddComponent<engine::ui::Button>();
    GameObject& text = Element(object, "Text", {0.0f, 0.0f}, {200.0f, 44.0f});
    Label& label = AddLabel(text, 20, panelInkLight, TextAlignment::MiddleCenter, false);
    label.SetBestFit(true);
    label.SetBestFitMinSize(10);
    label.SetBestFitMaxSize(20);
    return label;
}

// The one popup here whose button goes straight to Popup::Hide, so its component is given no
// thisPopup and only gets the message label.
void BuildErrorMessage(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    OnlinePopupFrame made =
        OnlinePopupTemplate(canvas, registry, "PopupErrorMessage", {440.0f, 300.0f});
    auto& popup = made.root->AddComponent<ErrorMessagePopup>();
    popup.errorMessageText =
        &TextAt(*made.frame, "ErrorMessage", {0.0f, 40.0f}, {380.0f, 150.0f}, 22);
    MadeButton ok = WideButton(*made.frame, "OKButton", -90.0f);
    ok.caption->SetText("OK");
    ok.button->OnClickEvent().AddBound(*made.popup, &engine::ui::Popup::Hide);
}

// Shared body of the two waiting popups. Countdown must have a thisPopup field; the other parts go
// out through the reference parameters, since the two classes name their caption fields and cancel
// methods differently. All three are set before the return, so callers can use them at once.
template <class Countdown>
Countdown& MatchmakingPopup(GameObject& canvas, engine::ui::PopupRegistry& registry,
                            const std::string& name, std::string_view icon, Label*& countdown,
                            Label*& cancelCaption, engine::ui::Button*& cancel) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlinePopupFrame made = OnlinePopupTemplate(canvas, registry, name, {440.0f, 340.0f});
    auto& popup = made.root->AddComponent<Countdown>();
    popup.thisPopup = made.popup;
    AddImage(Element(*made.frame, "Icon", {0.0f, 90.0f}, {96.0f, 96.0f}),
             Themed(runtime, "icon_" + std::string(icon)));
    countdown = &TextAt(*made.frame, "Countdown", {0.0f, 0.0f}, {380.0f, 50.0f}, 24, true);
    MadeButton button = WideButton(*made.frame, "CancelButton", -100.0f);
    cancelCaption = button.caption;
    cancel = button.button;
    return popup;
}

void BuildMatchmakingPopups(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    Label* countdown = nullptr;
    Label* caption = nullptr;
    engine::ui::Button* cancel = nullptr;
    auto& search = MatchmakingPopup<SearchOpponentPopup>(canvas, registry, "PopupSearchingPlayer",
                                                         "search", countdown, caption, cancel);
    search.secondText = countdown;
    search.cancelButton = caption;
    cancel->OnClickEvent().AddBound(search, &SearchOpponentPopup::CancelSearch);

    // This call overwrites countdown, caption and cancel, so the search popup has to be fully
    // wired before it; otherwise search would get the create popup's labels and button.
    auto& create = MatchmakingPopup<CreateMatchPopup>(canvas, registry, "PopupCreateMatch",
                                                      "multiplayer", countdown, caption, cancel);
    create.secondText = countdown;
    create.cancelText = caption;
    cancel->OnClickEvent().AddBound(create, &CreateMatchPopup::CancelGame);
}

// The form has two layers in one frame: the name and flag entry, and over it a flag chooser that
// starts hidden and is opened from the flag button. The chooser's grid starts empty; dropOptions,
// countryObject and countryCotainer give the component the pictures, the template and the place
// for its options.
void BuildNewAccountForm(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlinePopupFrame made =
        OnlinePopupTemplate(canvas, registry, "PopupNewAccountForm", {480.0f, 600.0f});
    auto& form = made.root->AddComponent<NewAccountFormPopup>();
    form.thisPopup = made.popup;
    form.dropOptions = FlagSprites(runtime);
    form.isSignedIn = OnlineAccess::IsSignedIn;
    GameObject& frame = *made.frame;
    form.titleText = &TextAt(frame, "Title", {0.0f, 240.0f}, {340.0f, 56.0f}, 30, true);
    form.explainingText = &TextAt(frame, "Explanation", {0.0f, 166.0f}, {420.0f, 84.0f}, 20);

    auto& name = AddInputField(frame, "PlayerNameField", {0.0f, 84.0f}, {400.0f, 70.0f}, "");
    name.SetCharacterLimit(20);
    // The event delivers the new text but InputChanged takes none, so this adapter drops it. The
    // lambda captures nothing and acts on the popup it is passed, not on `form`.
    name.OnValueChanged().AddBound(
        form, std::function<void(NewAccountFormPopup&, const std::string&)>(
                  [](NewAccountFormPopup& popup, const std::string&) { popup.InputChanged(); }));
    form.playerName = &name;

    form.flagText = &TextAt(frame, "FlagText", {-90.0f, 0.0f}, {220.0f, 60.0f}, 22);
    GameObject& flagButton = Element(frame, "FlagButton", {110.0f, 0.0f}, {96.0f, 64.0f});
    form.flag = &AddImage(flagButton, nullptr, true);
    flagButton.AddComponent<engine::ui::Button>().OnClickEvent().AddBound(
        form, &NewAccountFormPopup::OpenFlagSelect);

    form.buttonText = &TextAt(frame, "NameCheck", {0.0f, -90.0f}, {400.0f, 40.0f}, 20, true);
    MadeButton create = WideButton(frame, "CreateButton", -180.0f);
    create.button->OnClickEvent().AddBound(form, &NewAccountFormPopup::Create);
    // Off at first, as no name has been entered yet; the component can switch it on through
    // createButton.
    create.button->SetInteractable(false);
    form.createButton = create.button;
    form.createButtonText = create.caption;
    AddIconButton(runtime, frame, "CancelButton", "close", {196.0f, 256.0f}, 64.0f)
        .OnClickEvent()
        .AddBound(form, &NewAccountFormPopup::Cancel);

    // The flag chooser covers the form while open.
    GameObject& chooser = Element(frame, "CountrySelect", {0.0f, 0.0f}, {480.0f, 600.0f});
    AddImage(chooser, Themed(runtime, "dialog_frame"), true);
    GameObject& scrollObject = Element(chooser, "FlagScroll", {0.0f, 0.0f}, {400.0f, 520.0f});
    auto& scroll = scrollObject.AddComponent<engine::ui::ScrollRect>();
    AddImage(scrollObject, nullptr, true).SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    GameObject& grid = scrollObject.CreateChild("Flags");
    auto& gridRect = grid.AddComponent<engine::ui::RectTransform>();
    gridRect.SetLayout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Four columns of 100 fill the 400-wide scroll area. All 39 flags would take 10 rows of 72,
    // 720 high against the visible 520, so the grid scrolls; GridPlacement keeps that height in
    // step with the active children.
    auto& placement = grid.AddComponent<GridPlacement>();
    placement.cell = {100.0f, 72.0f};
    placement.columns = 4;
    scroll.SetContent(&gridRect);
    form.countryCotainer = &grid;
    // Kept beside the scroll area, not in the grid. A copy put into the grid loses the 88 by 60
    // size, since GridPlacement makes it the cell less 8 each way, 92 by 64.
    GameObject& flagTemplate = Element(chooser, "FlagOption", {0.0f, 0.0f}, {88.0f, 60.0f});
    AddImage(flagTemplate, nullptr, true).SetPreserveAspect(true);
    flagTemplate.AddComponent<engine::ui::Button>();
    flagTemplate.SetActive(false);
    form.countryObject = &flagTemplate;
    chooser.SetActive(false);
    form.countrySelect = &chooser;
}

void BuildLogin(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlinePopupFrame made = OnlinePopupTemplate(canvas, registry, "PopupLogin", {480.0f, 560.0f});
    auto& login = made.root->AddComponent<LoginPopup>();
    login.thisPopup = made.popup;
    login.rememberAccount = OnlineAccess::RememberAccount;
    // The register popup gets the same settings, so both forms work with the same minimum lengths.
    login.appSettings = accountFormSettings;
    GameObject& frame = *made.frame;
    login.header = &TextAt(frame, "Header", {0.0f, 220.0f}, {400.0f, 56.0f}, 30, true);
    AddImage(Element(frame, "MailIcon", {-200.0f, 130.0f}, {44.0f, 44.0f}),
             Themed(runtime, "icon_mail"));
    // Centre 24 and width 380 span -166 to 214, clear of the icon, which ends at -178. The e-mail
    // and password rows of all three account popups share these x values, so change them together.
    auto& email = AddInputField(frame, "EmailField", {24.0f, 130.0f}, {380.0f, 68.0f}, "E-mail");
    email.SetContentType(engine::ui::InputField::ContentType::EmailAddress);
    email.SetCharacterLimit(254);
    login.emailText = &email;
    AddImage(Element(frame, "PasswordIcon", {-200.0f, 46.0f}, {44.0f, 44.0f}),
             Themed(runtime, "icon_account"));
    auto& password =
        AddInputField(frame, "PasswordField", {24.0f, 46.0f}, {380.0f, 68.0f}, "••••••");
    password.SetContentType(engine::ui::InputField::ContentType::Password);
    password.SetCharacterLimit(128);
    login.passwordText = &password;
    MadeButton ok = WideButton(frame, "LoginButton", -44.0f);
    ok.button->OnClickEvent().AddBound(login, &LoginPopup::OnLoginClicked);
    login.login = ok.caption;
    // LinkButton fills both pointers, so the links have to be made before their click handlers are
    // bound; the other way round would go through null.
    engine::ui::Button* signUp = nullptr;
    engine::ui::Button* forgot = nullptr;
    login.signup = &LinkButton(frame, "SignUpLink", {-110.0f, -120.0f}, signUp);
    login.forgot = &LinkButton(frame, "ForgotLink", {110.0f, -120.0f}, forgot);
    signUp->OnClickEvent().AddBound(login, &LoginPopup::RegisterButtonClicked);
    forgot->OnClickEvent().AddBound(login, &LoginPopup::ForgotButtonClicked);
    MadeButton cancel = WideButton(frame, "CancelButton", -200.0f);
    cancel.button->OnClickEvent().AddBound(login, &LoginPopup::OnCancelClicked);
    login.cancel = cancel.caption;
}

// Takes the same fields and limits as the login popup, in a frame 480 high instead of 560 because
// there is no row of links.
void BuildRegister(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlinePopupFrame made =
        OnlinePopupTemplate(canvas, registry, "PopupRegister", {480.0f, 480.0f});
    auto& popup = made.root->AddComponent<RegisterPopup>();
    popup.thisPopup = made.popup;
    popup.rememberAccount = OnlineAccess::RememberAccount;
    popup.appSettings = accountFormSettings;
    GameObject& frame = *made.frame;
    popup.header = &TextAt(frame, "Header", {0.0f, 180.0f}, {400.0f, 56.0f}, 30, true);
    AddImage(Element(frame, "MailIcon", {-200.0f, 92.0f}, {44.0f, 44.0f}),
             Themed(runtime, "icon_mail"));
    auto& email = AddInputField(frame, "EmailField", {24.0f, 92.0f}, {380.0f, 68.0f}, "E-mail");
    email.SetContentType(engine::ui::InputField::ContentType::EmailAddress);
    email.SetCharacterLimit(254);
    popup.emailText = &email;
    AddImage(Element(frame, "PasswordIcon", {-200.0f, 8.0f}, {44.0f, 44.0f}),
             Themed(runtime, "icon_account"));
    auto& password =
        AddInputField(frame, "PasswordField", {24.0f, 8.0f}, {380.0f, 68.0f}, "••••••");
    password.SetContentType(engine::ui::InputField::ContentType::Password);
    password.SetCharacterLimit(128);
    popup.passwordText = &password;
    MadeButton ok = WideButton(frame, "RegisterButton", -88.0f);
    ok.button->OnClickEvent().AddBound(popup, &RegisterPopup::OnRegisterClicked);
    // `register` is a reserved word in C++, hence the underscore in the field's name.
    popup.register_ = ok.caption;
    MadeButton cancel = WideButton(frame, "CancelButton", -170.0f);
    cancel.button->OnClickEvent().AddBound(popup, &RegisterPopup::OnCancelClicked);
    popup.cancel = cancel.caption;
}

// Asks for an e-mail alone, so there is no password field and no appSettings to pass.
void BuildForgot(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    engine::Runtime& runtime = canvas.GetRuntime();
    OnlinePopupFrame made = OnlinePopupTemplate(canvas, registry, "PopupForgot", {480.0f, 400.0f});
    auto& popup = made.root->AddComponent<ForgotPopup>();
    popup.thisPopup = made.popup;
    GameObject& frame = *made.frame;
    popup.header = &TextAt(frame, "Header", {0.0f, 140.0f}, {400.0f, 56.0f}, 28, true);
    AddImage(Element(frame, "MailIcon", {-200.0f, 52.0f}, {44.0f, 44.0f}),
             Themed(runtime, "icon_mail"));
    auto& email = AddInputField(frame, "EmailField", {24.0f, 52.0f}, {380.0f, 68.0f}, "E-mail");
    email.SetContentType(engine::ui::InputField::ContentType::EmailAddress);
    email.SetCharacterLimit(254);
    popup.emailText = &email;
    MadeButton submit = WideButton(frame, "SubmitButton", -44.0f);
    submit.button->OnClickEvent().AddBound(popup, &ForgotPopup::OnForgotClicked);
    // The button is kept besides its caption, so the component can change its state as well as its
    // text; login and register hand over the caption alone.
    popup.submitButton = submit.button;
    popup.submit = submit.caption;
    MadeButton cancel = WideButton(frame, "CancelButton", -126.0f);
    cancel.button->OnClickEvent().AddBound(popup, &ForgotPopup::OnCancelClicked);
    popup.cancel = cancel.caption;
}

// A plain choice without fields. SignOutButtonClicked here belongs to SignOutPopup and is not the
// lobby method of the same name, which the header's button calls.
void BuildSignOut(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    OnlinePopupFrame made = OnlinePopupTemplate(canvas, registry, "PopupSignOut", {440.0f, 340.0f});
    auto& popup = made.root->AddComponent<SignOutPopup>();
    popup.thisPopup = made.popup;
    GameObject& frame = *made.frame;
    popup.title = &TextAt(frame, "Title", {0.0f, 90.0f}, {380.0f, 100.0f}, 26, true);
    MadeButton signOut = WideButton(frame, "SignOutConfirmButton", -20.0f);
    signOut.button->OnClickEvent().AddBound(popup, &SignOutPopup::SignOutButtonClicked);
    popup.signOut = signOut.caption;
    MadeButton cancel = WideButton(frame, "CancelButton", -104.0f);
    cancel.button->OnClickEvent().AddBound(popup, &SignOutPopup::CancelButtonClicked);
    popup.cancel = cancel.caption;
}

}  // namespace

// The root fills the canvas and carries the Popup component and the veil; `size` applies to the
// frame alone. `name` is both the object's name and the registry key, so each popup needs its own.
// Callers add their component and widgets to the returned parts afterwards, so the popup is
// registered before it is complete and mustn't be shown until its builder has finished.
OnlinePopupFrame OnlinePopupTemplate(GameObject& canvas, engine::ui::PopupRegistry& registry,
                                     const std::string& name, engine::Vector2 size) {
    engine::Runtime& runtime = canvas.GetRuntime();
    GameObject& root = Stretched(canvas, name);
    auto& popup = root.AddComponent<engine::ui::Popup>();
    // The veil lies on the root, not the frame, so it blocks input to the world across the whole
    // canvas, also beside the dialog.
    auto& veil = AddImage(root, SpriteNamed(runtime, "veil"), true);
    veil.SetBlocksWorldInput(true);
    veil.SetBackdrop(true);
    GameObject& frame = Element(root, "Frame", {0.0f, 0.0f}, size);
    AddImage(frame, Themed(runtime, "dialog_frame"), true);
    root.SetActive(false);
    registry.Register(name, root);
    return {&root, &popup, &frame};
}

engine::ui::InputField& AddInputField(GameObject& parent, std::string name, engine::Vector2 centre,
                                      engine::Vector2 size, std::string placeholder) {
    engine::Runtime& runtime = parent.GetRuntime();
    GameObject& object = Element(parent, std::move(name), centre, size);
    AddImage(object, Themed(runtime, "input_field"), true);
    auto& field = object.AddComponent<engine::ui::InputField>();
    // Leaves 18 at each side and 6 above and below: a 400 by 70 field gets a text box of 364 by
    // 58. The hint uses the same box, so it stands where the typing will appear.
    GameObject& text = Element(object, "Text", {0.0f, 0.0f}, {size.x - 36.0f, size.y - 12.0f});
    AddLabel(text, 24, panelInkLight, TextAlignment::MiddleLeft).SetWrap(false);
    GameObject& hint =
        Element(object, "Placeholder", {0.0f, 0.0f}, {size.x - 36.0f, size.y - 12.0f});
    Label& hintLabel =
        AddLabel(hint, 22, panelInkLight, TextAlignment::MiddleLeft, false, std::move(placeholder));
    // The same ink at half opacity, so a hint doesn't pass for typed text.
    hintLabel.SetColor({panelInkLight.r, panelInkLight.g, panelInkLight.b, 0.5f});
    return field;
}

// The builders share only the canvas and the registry and don't use each other's results, so
// another popup is one more call here with a name not yet taken.
void BuildOnlinePopups(GameObject& canvas, engine::ui::PopupRegistry& registry) {
    BuildErrorMessage(canvas, registry);
    BuildMatchmakingPopups(canvas, registry);
    BuildNewAccountForm(canvas, registry);
    BuildLogin(canvas, registry);
    BuildRegister(canvas, registry);
    BuildForgot(canvas, registry);
    BuildSignOut(canvas, registry);
}

}  // namespace zumbra::scenes::menu
