// The older main menu's layout: every panel sized and placed from the background's drawn size W × H
// once the background's lower left corner is the world origin. Each step reads what the steps
// before it set, so their order is binding.
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/texts/StaticTexts.h"
#include "foundation/ui/OlderLayout.h"
#include "menus/common/MenuServices.h"
#include "menus/older/MainMenu_Background_Controller.h"
#include "platform/PreferencesStore.h"

namespace {

using Marrowgate::UI::CentreOf;
using Marrowgate::UI::DrawnSize;
using Marrowgate::UI::OlderLayout;
using Axis = OlderLayout::Axis;
// Steps that do not read a parent's scale use this to convert: a world length divided by c is in
// canvas units, and a canvas length times c is back in world units.
constexpr float c = Marrowgate::UI::olderCanvasUnit;

// The helpers from here to Top measure at the moment of the call and store nothing, so a value
// read before an element is resized or moved no longer fits afterwards.
float Wd(const MainMenu_Background_Controller::Object& e) {
    return DrawnSize(e.Get()).x;
}
float Ht(const MainMenu_Background_Controller::Object& e) {
    return DrawnSize(e.Get()).y;
}
float X(const MainMenu_Background_Controller::Object& e) {
    return CentreOf(e.Get()).x;
}
float Y(const MainMenu_Background_Controller::Object& e) {
    return CentreOf(e.Get()).y;
}
// Bottom and Top take the position as the centre: a centre at y = 5 with height 2 gives 4 and 6.
float Bottom(const MainMenu_Background_Controller::Object& e) {
    return Y(e) - Ht(e) / 2.0F;
}
float Top(const MainMenu_Background_Controller::Object& e) {
    return Y(e) + Ht(e) / 2.0F;
}

// Null for an empty handle as well as for an object without a RectTransform.
engine::ui::RectTransform* RectOf(const MainMenu_Background_Controller::Object& e) {
    return e ? e->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The size in the element's own canvas units, before any scale, unlike Wd and Ht, which give the
// drawn size.
engine::Vector2 CanvasSizeOf(const MainMenu_Background_Controller::Object& e) {
    auto* rect = RectOf(e);
    return rect == nullptr ? engine::Vector2{} : rect->SizeDelta();
}

// The local x scale of the element's parent (its canvas), 1 without a parent.
float ParentScale(const MainMenu_Background_Controller::Object& e) {
    engine::GameObject* parent = e ? e->Parent() : nullptr;
    // Callers divide by this to turn a world width into canvas units; the 1 leaves the width
    // unchanged when there is no parent.
    return parent == nullptr ? 1.0F : parent->Transform().LocalScale().x;
}

// A dialog's grey shade over the whole width × height background (lower left corner at the
// origin).
void CoverBackground(OlderLayout layout, engine::GameObject* shade, float width, float height) {
    layout.ToWidthAndHeight(shade, width, height);
    // Placing goes by the centre, so a 6 × 10 shade goes to (3, 5) to cover the area from the
    // origin to (6, 10).
    layout.Place(shade, width / 2.0F, height / 2.0F);
}

// A null object counts as scale 1, so it leaves products and quotients of scales unchanged.
float ScaleX(const engine::GameObject* e) {
    return e == nullptr ? 1.0F : e->Transform().LocalScale().x;
}
float ScaleY(const engine::GameObject* e) {
    return e == nullptr ? 1.0F : e->Transform().LocalScale().y;
}

// Moves an element vertically only: its present x is read and written back.
void KeepX(OlderLayout& layout, const MainMenu_Background_Controller::Object& e, float y) {
    layout.Place(e.Get(), X(e), y);
}

}  // namespace

// Each step works with its own layout object, so steps pass results on only through the sizes and
// positions of the scene objects.
OlderLayout MainMenu_Background_Controller::Layout() {
    return OlderLayout(GetRuntime().Log());
}

// Runs the steps in table order through member pointers. A new step belongs after every step whose
// elements it measures. Several steps double a canvas size they have just read, so the whole run
// is meant for a freshly loaded scene: a height of 30 becomes 60, and a second run would make it
// 120.
void MainMenu_Background_Controller::LayOut() {
    for (auto step : {
             &MainMenu_Background_Controller::setMultiPlayerGrey,
             &MainMenu_Background_Controller::setNewAccountFormBackground,
             &MainMenu_Background_Controller::setNewAccountFormCancelButton,
             &MainMenu_Background_Controller::setNewAccountFormCreateButton,
             &MainMenu_Background_Controller::setNewAccountFormInputField,
             &MainMenu_Background_Controller::setNewAccountFormExplainingText,
             &MainMenu_Background_Controller::setNewAccountFormTitle,
             &MainMenu_Background_Controller::setErrorMessage,
             &MainMenu_Background_Controller::setMultiPlayerMenuBackground,
             &MainMenu_Background_Controller::setMultiPlayerMenuHeader,
             &MainMenu_Background_Controller::setMultiPlayerScrollViewCanvas,
             &MainMenu_Background_Controller::setMultiPlayerMenuX,
             &MainMenu_Background_Controller::setMultiPlayerMenu,
             &MainMenu_Background_Controller::setSearchPlayerMenuBackground,
             &MainMenu_Background_Controller::setSearchPlayerMenuHeader,
             &MainMenu_Background_Controller::setSearchPlayerMenuTitle,
             &MainMenu_Background_Controller::setSearchPlayerMenuSearchButton,
             &MainMenu_Background_Controller::setSearchInputBackground,
             &MainMenu_Background_Controller::setSerachPlayerMenuInputField,
             &MainMenu_Background_Controller::setSearchBackArrow,
             &MainMenu_Background_Controller::setSearchPlayerMenu,
             &MainMenu_Background_Controller::setConnectionErrorBackground,
             &MainMenu_Background_Controller::setConnectionErrorSmiley,
             &MainMenu_Background_Controller::setConnectionErrorButton,
             &MainMenu_Background_Controller::setConnectionErrorText,
             &MainMenu_Background_Controller::setConnectionErrorGrey,
             &MainMenu_Background_Controller::setOptionMenuButtons,
             &MainMenu_Background_Controller::setTutorialMenuHeaderText,
             &MainMenu_Background_Controller::setSinglePlayerDialogGrey,
             &MainMenu_Background_Controller::setSinglePlayerDialogBackground,
             &MainMenu_Background_Controller::setSinglePlayerDialogButtons,
             &MainMenu_Background_Controller::setStatisticsMenuHeaderText,
             &MainMenu_Background_Controller::setStatisticsMenuScrollView,
             &MainMenu_Background_Controller::setReviewGrey,
             &MainMenu_Background_Controller::setReviewBackground,
             &MainMenu_Background_Controller::setReviewText,
             &MainMenu_Background_Controller::setReviewCancelButton,
             &MainMenu_Background_Controller::setReviewButton,
             &MainMenu_Background_Controller::setFirstTimeDialogCancel,
             &MainMenu_Background_Controller::setVideoTutorialButton,
             &MainMenu_Background_Controller::setTutorialButton,
             &MainMenu_Background_Controller::setFirstTimeMessage,
         }) {
        (this->*step)();
    }
}

void MainMenu_Background_Controller::setMultiPlayerGrey() {
    CoverBackground(Layout(), multiPlayerGrey.Get(), W(), H());
}

// Stretches the two axes differently from one factor. With f as the scale for a height of 0.3 H, H
// = 10 gives 3 × 1.7 = 5.1 for the final height.
void MainMenu_Background_Controller::setNewAccountFormBackground() {
    OlderLayout layout = Layout();
    float f = 0.0F;
    if (layout.Factor(newAccountFormBackground.Get(), Axis::Y, 0.3F * H(), f)) {
        layout.SetScale(newAccountFormBackground.Get(), f * 1.1F, f * 1.7F);
    }
    // Parks the form just above the visible area: with H = 10 and a background 5.1 high the centre
    // goes to 12.55, so the lower edge is at 10. The form's other steps measure from this
    // position.
    layout.Place(newAccountForm.Get(), W() / 2.0F, H() + Ht(newAccountFormBackground) / 2.0F);
}

void MainMenu_Background_Controller::setNewAccountFormCancelButton() {
    OlderLayout layout = Layout();
    const Object& e = newAccountFormCancelButton;
    // 85% of the background's width, converted to canvas units and doubled: width 4 under a parent
    // scale of 0.01 gives 680. The height is twice what the scene set.
    layout.CanvasSize(e.Get(), Wd(newAccountFormBackground) * 0.85F / ParentScale(e) * 2.0F,
                      CanvasSizeOf(e).y * 2.0F);
    // Leaves a gap of 0.005 of the background's width below the button. With the lower edge at 10,
    // width 4 and a button 0.6 high, the centre is 10.32.
    KeepX(layout, e,
          Bottom(newAccountFormBackground) + 0.005F * Wd(newAccountFormBackground) + Ht(e) / 2.0F);
}

void MainMenu_Background_Controller::setNewAccountFormCreateButton() {
    OlderLayout layout = Layout();
    const Object& cancel = newAccountFormCancelButton;
    const Object& e = newAccountFormCreateButton;
    // Takes the cancel button's canvas height, which the previous step has already doubled, so it
    // is not doubled again here.
    layout.CanvasSize(e.Get(), Wd(newAccountFormBackground) * 0.85F / ParentScale(e) * 2.0F,
                      CanvasSizeOf(cancel).y);
    const float half = Ht(cancel) / 2.0F;
    // Adds up to the cancel button's centre, plus that centre's distance from the lower edge, plus
    // a quarter of the button's height: 10.32 + 0.32 + 0.15 = 10.79 for a lower edge at 10 and a
    // height of 0.6.
    layout.Place(e.Get(), X(cancel),
                 Y(cancel) - half * 0.5F - Bottom(newAccountFormBackground) + Y(cancel) + half);
}

void MainMenu_Background_Controller::setNewAccountFormInputField() {
    OlderLayout layout = Layout();
    const Object& cancel = newAccountFormCancelButton;
    const Object& e = newAccountFormInputField;
    layout.CanvasSize(e.Get(), Wd(newAccountFormBackground) * 0.85F / ParentScale(e) * 2.0F,
                      CanvasSizeOf(e).y * 2.0F);
    const float half = Ht(cancel) / 2.0F;
    // The same upward step as from cancel to create, now counted from the create button: 10.79 +
    // 0.32 + 0.15 = 11.26. It therefore needs both buttons in place.
    KeepX(layout, e,
          Y(cancel) - half * 0.5F - Bottom(newAccountFormBackground) +
              Y(newAccountFormCreateButton) + half);
}

void MainMenu_Background_Controller::setNewAccountFormExplainingText() {
    OlderLayout layout = Layout();
    const Object& e = newAccountFormExplainingText;
    const engine::Vector2 input = CanvasSizeOf(newAccountFormInputField);
    layout.CanvasSize(e.Get(), input.x, input.y * 0.8F);
    const float y = Y(newAccountFormInputField);
    // 45% of the way from the input field's centre to the form's upper edge: from 11.26 with the
    // edge at 15.1, this gives about 12.99.
    layout.Place(e.Get(), W() / 2.0F, y + (Top(newAccountFormBackground) - y) * 0.45F);
    layout.Text(e.Get(), Marrowgate::UI::Texts(GetRuntime()).GetExplainingTextString());
}

void MainMenu_Background_Controller::setNewAccountFormTitle() {
    OlderLayout layout = Layout();
    const Object& e = newAccountFormTitle;
    layout.CanvasSize(e.Get(), CanvasSizeOf(newAccountFormInputField).x * 2.0F,
                      CanvasSizeOf(e).y * 2.0F);
    const float y = Y(newAccountFormExplainingText);
    // Halfway between the explaining text's centre and the upper edge, so the explaining text must
    // be placed first: 12.99 and 15.1 give about 14.04.
    KeepX(layout, e, y + (Top(newAccountFormBackground) - y) * 0.5F);
    layout.Text(e.Get(), Marrowgate::UI::Texts(GetRuntime()).GetNewAccountFormTitleString());
}

void MainMenu_Background_Controller::setErrorMessage() {
    OlderLayout layout = Layout();
    engine::GameObject* e = errorMessage.Get();
    // The text sits two levels down, as first child of the first child; each level is checked
    // before the next is read.
    engine::GameObject* child = e == nullptr ? nullptr : e->Child(0);
    engine::GameObject* text = child == nullptr ? nullptr : child->Child(0);
    // The text is shrunk by all three scales, so the drawn size is divided by their product.
    // Scales of 2, 0.5 and 0.1 multiply to 0.1, and a message 4 wide then gives 4 / 0.1 × 0.9 = 36
    // canvas units.
    const float sx = ScaleX(e) * ScaleX(child) * ScaleX(text);
    const float sy = ScaleY(e) * ScaleY(child) * ScaleY(text);
    layout.CanvasSize(text, Wd(errorMessage) / sx * 0.9F, Ht(errorMessage) / sy * 0.9F);
    // Waits just above the visible area, its lower edge at H, as the new account form does.
    layout.Place(e, W() / 2.0F, H() + Ht(errorMessage) / 2.0F);
}

void MainMenu_Background_Controller::setMultiPlayerMenuBackground() {
    OlderLayout layout = Layout();
    // Copies the main background's scale instead of fitting to W × H, so both cover the same area
    // only while their pictures have the same size.
    if (multiPlayerMenuBackground && background) {
        const engine::Vector3 scale = background->Transform().LocalScale();
        layout.SetScale(multiPlayerMenuBackground.Get(), scale.x, scale.y);
    }
    layout.Place(multiPlayerMenuBackground.Get(), W() / 2.0F, H() / 2.0F);
}

void MainMenu_Background_Controller::setMultiPlayerMenuHeader() {
    OlderLayout layout = Layout();
    // A strip across the top tenth: with H = 10 it is 1 high and centred at 9.5.
    layout.ToWidthAndHeight(multiPlayerMenuHeader.Get(), W(), 0.1F * H());
    layout.Place(multiPlayerMenuHeader.Get(), W() / 2.0F, H() - Ht(multiPlayerMenuHeader) / 2.0F);
}

void MainMenu_Background_Controller::setMultiPlayerScrollViewCanvas() {
    OlderLayout layout = Layout();
    const float s = ScaleX(multiPlayerScrollViewCanvas.Get());
    // Fills what the header leaves free, so the menu background and header must be sized first.
    // With heights 10 and 1, the view is 9 high and centred at 5 − 0.5 = 4.5, reaching from 0 to
    // 9. Dividing by the canvas scale turns these world sizes into canvas units.
    layout.CanvasSize(multiPlayerScrollView.Get(), Wd(multiPlayerMenuBackground) / s,
                      (Ht(multiPlayerMenuBackground) - Ht(multiPlayerMenuHeader)) / s);
    layout.Place(multiPlayerScrollView.Get(), W() / 2.0F,
                 H() / 2.0F - Ht(multiPlayerMenuHeader) / 2.0F);
}

void MainMenu_Background_Controller::setMultiPlayerMenuX() {
    OlderLayout layout = Layout();
    float f = 0.0F;
    // The factor aims at three quarters of the header's height; the y scale is then stretched by
    // 2.11 / 1.87, about 1.13, so the two axes differ.
    if (layout.Factor(multiPlayerMenuX.Get(), Axis::Y, 0.75F * Ht(multiPlayerMenuHeader), f)) {
        layout.SetScale(multiPlayerMenuX.Get(), f, f * 2.11F / 1.87F);
    }
    // Half its own width from x = 0 puts the left edge on the screen's left edge; the width is
    // therefore read after scaling. Its y stays as it was.
    layout.Place(multiPlayerMenuX.Get(), Wd(multiPlayerMenuX) / 2.0F, Y(multiPlayerMenuX));
}

void MainMenu_Background_Controller::setMultiPlayerMenu() {
    OlderLayout layout = Layout();
    // Comes after the menu's parts have been placed at their on-screen positions, and moves the
    // menu object down to y = −10 for a background 10 high.
    KeepX(layout, multiPlayerMenu, -Ht(multiPlayerMenuBackground));
}

// Scaled like the main background but not placed. The search menu's parts are arranged around the
// origin, with the upper edge at H / 2, rather than from the lower left corner.
void MainMenu_Background_Controller::setSearchPlayerMenuBackground() {
    OlderLayout layout = Layout();
    if (searchPlayerMenuBackground && background) {
        const engine::Vector3 scale = background->Transform().LocalScale();
        layout.SetScale(searchPlayerMenuBackground.Get(), scale.x, scale.y);
    }
}

void MainMenu_Background_Controller::setSearchPlayerMenuHeader() {
    OlderLayout layout = Layout();
    layout.ToWidthAndHeight(searchPlayerMenuHeader.Get(), W(), 0.1F * H());
    // Top strip in the centred arrangement: H = 10 and a header 1 high give y = 5 − 0.5 = 4.5.
    layout.Place(searchPlayerMenuHeader.Get(), X(searchPlayerMenuBackground),
                 H() / 2.0F - Ht(searchPlayerMenuHeader) / 2.0F);
}

void MainMenu_Background_Controller::setSearchPlayerMenuTitle() {
    OlderLayout layout = Layout();
    engine::GameObject* e = searchPlayerMenuTitle.Get();
    const float s = ScaleX(searchPlayerMenuCanvas.Get());
    // Divided by the canvas scale and the title's own scale, as both shrink it: a header 6 wide
    // with scales 0.01 and 0.5 gives 6 / 0.01 / 0.5 × 0.9 = 1080.
    layout.CanvasSize(e, Wd(searchPlayerMenuHeader) / s / ScaleX(e) * 0.9F,
                      Ht(searchPlayerMenuHeader) / s / ScaleY(e) * 0.4F);
    layout.Place(e, X(searchPlayerMenuHeader), Y(searchPlayerMenuHeader));
    layout.Text(e, Marrowgate::UI::Texts(GetRuntime()).GetSearchPlayerString());
}

void MainMenu_Background_Controller::setSearchPlayerMenuSearchButton() {
    OlderLayout layout = Layout();
    engine::GameObject* e = searchPlayerMenuSearchButton.Get();
    float f = 0.0F;
    if (layout.Factor(e, Axis::Y, 2.0F * 48.78F, f)) {
        // Reads the input background's height before that element's own step resizes it, so
        // swapping the two steps would change the button's size.
        f = f * Ht(searchInputBackground) * 0.75F / c;
        layout.SetScale(e, f, f);
    }
    // A quarter of the button's width stays free at the right: with a background 6 wide and a
    // button 0.8 wide, x is 3 − 0.6 = 2.4 and the right edge is at 2.8. Vertically it is centred
    // in a band of 0.09 H right below the header.
    layout.Place(
        e, Wd(searchPlayerMenuBackground) / 2.0F - 0.75F * Wd(searchPlayerMenuSearchButton),
        Y(searchPlayerMenuHeader) - Ht(searchPlayerMenuHeader) / 2.0F - 0.09F * H() / 2.0F);
}

void MainMenu_Background_Controller::setSearchInputBackground() {
    OlderLayout layout = Layout();
    layout.ToWidthAndHeight(searchInputBackground.Get(), Wd(searchPlayerMenuBackground),
                            0.09F * Ht(searchPlayerMenuBackground));
    // Touches the header's lower edge: a header centred at 4.5 and 1 high, over a bar 0.9 high,
    // gives y = 4.5 − 0.5 − 0.45 = 3.55.
    KeepX(layout, searchInputBackground,
          Y(searchPlayerMenuHeader) - Ht(searchPlayerMenuHeader) / 2.0F -
              Ht(searchInputBackground) / 2.0F);
}

void MainMenu_Background_Controller::setSerachPlayerMenuInputField() {
    OlderLayout layout = Layout();
    engine::GameObject* e = serachPlayerMenuInputField.Get();
    const float s = ScaleX(searchPlayerMenuCanvas.Get());
    // Keeps two button widths free on the right for the search button: W = 6 and a button 0.8 wide
    // leave 4.4.
    const float free = W() - 2.0F * Wd(searchPlayerMenuSearchButton);
    layout.CanvasSize(e, free / s, 0.09F * H() / s);
    // Aligns the field with the bar's left edge: (4.4 − 6) / 2 = −0.8 is the centre, and half of
    // 4.4 further left is −3, the left edge of a bar 6 wide centred at 0.
    layout.Place(e, (free - Wd(searchInputBackground)) / 2.0F, Y(searchInputBackground));
    // The margin is 0.3 of the bar's height in canvas units: a height of 0.9 at scale 0.01 gives
    // 27.
    const float inset = 0.3F * Ht(searchInputBackground) / s;
    for (std::size_t i = 0; e != nullptr && i < 2; ++i) {
        engine::GameObject* child = e->Child(i);
        if (auto* rect = child ? child->GetComponent<engine::ui::RectTransform>() : nullptr) {
            // Stretches the child over the whole field. The size is relative to the parent, so it
            // is negative and counts the margin twice, once for each side: an inset of 27 gives
            // −54.
            rect->SetLayout({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F},
                            {-2.0F * inset, -2.0F * inset});
        }
    }
    // Of the two stretched children only the first gets the search caption; the child count is
    // checked before it is fetched.
    if (e != nullptr && e->ChildCount() > 0) {
        layout.Text(e->Child(0), Marrowgate::UI::Texts(GetRuntime()).GetSearchString());
    }
}

void MainMenu_Background_Controller::setSearchBackArrow() {
    OlderLayout layout = Layout();
    layout.Uniform(searchBackArrow.Get(), Axis::Y, 0.075F * H());
    // The arrow's left edge meets the header's: a header 6 wide and an arrow 0.5 wide give x = −3
    // + 0.25 = −2.75. The arrow's width is read after it has been scaled.
    layout.Place(searchBackArrow.Get(),
                 -Wd(searchPlayerMenuHeader) / 2.0F + Wd(searchBackArrow) / 2.0F,
                 Y(searchPlayerMenuHeader));
}

void MainMenu_Background_Controller::setSearchPlayerMenu() {
    // Last of the search steps, since its parts were arranged around the origin. With W = 6 the
    // centre goes to 9, so a menu 6 wide starts at x = 6, just right of the visible area.
    Layout().Place(searchPlayerMenu.Get(), 1.5F * W(), H() / 2.0F);
}

void MainMenu_Background_Controller::setConnectionErrorBackground() {
    OlderLayout layout = Layout();
    float f = 0.0F;
    if (layout.Factor(connectionErrorBackground.Get(), Axis::Y, 0.4F * H(), f)) {
        // The x scale is only 0.83 of the y scale, which makes the dialog narrower than its
        // picture. The smiley, button and text steps measure the result.
        layout.SetScale(connectionErrorBackground.Get(), f * 0.83F, f);
    }
    layout.Place(connectionErrorBackground.Get(), W() / 2.0F, H() / 2.0F);
}

void MainMenu_Background_Controller::setConnectionErrorSmiley() {
    OlderLayout layout = Layout();
    layout.Uniform(connectionErrorSmiley.Get(), Axis::Y, 0.3F * Ht(connectionErrorBackground));
    // Leaves 0.15 of the smiley's height free above it. With a dialog 4 high and its upper edge at
    // 7, the smiley is 1.2 high and its centre is at 7 − 0.78 = 6.22.
    layout.Place(connectionErrorSmiley.Get(), W() / 2.0F,
                 Top(connectionErrorBackground) - 0.65F * Ht(connectionErrorSmiley));
}

void MainMenu_Background_Controller::setConnectionErrorButton() {
    OlderLayout layout = Layout();
    // 85% of the dialog's width in canvas units. The canvas size is twice that, at a fixed ratio
    // of 160 to 30.
    const float a = 0.85F * Wd(connectionErrorBackground) / c;
    const float height = 2.0F * a / 160.0F * 30.0F;
    layout.CanvasSize(connectionErrorButton.Get(), 2.0F * a, height);
    // The dialog's lower edge, plus a margin of 0.075 of its width, plus a quarter of the canvas
    // height in world units, which is half the drawn height for a button drawn at half scale. The
    // margin equals the one left on each side by the 85% width.
    layout.Place(connectionErrorButton.Get(), W() / 2.0F,
                 height * 0.25F * c + H() / 2.0F - Ht(connectionErrorBackground) / 2.0F +
                     0.075F * Wd(connectionErrorBackground));
    layout.Text(connectionErrorButton.Get(), Marrowgate::UI::Texts(GetRuntime()).GetOKString());
}

void MainMenu_Background_Controller::setConnectionErrorText() {
    OlderLayout layout = Layout();
    const float h = Ht(connectionErrorBackground);
    layout.CanvasSize(connectionErrorText.Get(), 0.8F * Wd(connectionErrorBackground) / c * 2.0F,
                      0.3F * h / c * 2.0F);
    const float low = Y(connectionErrorButton) + 0.15F * h;
    const float high = Y(connectionErrorSmiley) - Ht(connectionErrorSmiley) / 2.0F;
    layout.Place(connectionErrorText.Get(), W() / 2.0F, low + (high - low) * 0.5F);
    layout.Text(connectionErrorText.Get(),
                Marrowgate::UI::Texts(GetRuntime()).GetConnectionErrorText());
}

void MainMenu_Background_Controller::setConnectionErrorGrey() {
    CoverBackground(Layout(), connectionErrorGrey.Get(), W(), H());
}

void MainMenu_Background_Controller::setOptionMenuButtons() {
    OlderLayout layout = Layout();
    const Marrowgate::Helpers::StaticTexts& texts = Marrowgate::UI::Texts(GetRuntime());
    // An absent "sound" key reads as 0, so the button then shows the sound-off caption.
    const bool soundOn = Marrowgate::UI::Preferences(GetRuntime()).GetInt("sound", 0) == 1;
    // The order must match the buttons in optionMenuButtons, as captions are assigned by index.
    const std::string captions[8] = {texts.GetRulesString(),
                                     texts.GetStatisticsString(),
                                     texts.GetVideoTutorialString(),
                                     texts.GetSendFeedbackString(),
                                     texts.GetRateThisAppString(),
                                     texts.GetRecommendString(),
                                     soundOn ? texts.GetSoundOnString() : texts.GetSoundOffString(),
                                     texts.GetCancelString()};
    // The bound is the number of buttons, so optionMenuButtons must not grow beyond the eight
    // captions.
    for (std::size_t i = 0; i < optionMenuButtons.size(); ++i) {
        engine::GameObject* button = optionMenuButtons[i].Get();
        layout.Text(button == nullptr ? nullptr : button->Child(0), captions[i]);
    }
}

void MainMenu_Background_Controller::setTutorialMenuHeaderText() {
    Layout().Text(tutorialMenuHeaderText.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetRulesString() + " " +
                      std::string(Marrowgate::Helpers::StaticTexts::VersionString()));
}

void MainMenu_Background_Controller::setSinglePlayerDialogGrey() {
    CoverBackground(Layout(), singlePlayerDialogGrey.Get(), W(), H());
}

void MainMenu_Background_Controller::setSinglePlayerDialogBackground() {
    OlderLayout layout = Layout();
    layout.Uniform(singlePlayerDialogBackground.Get(), Axis::X, 0.8F * W());
    // Parked just below the visible area: a dialog 3 high is centred at −1.5, with its upper edge
    // at 0.
    layout.Place(singlePlayerDialogBackground.Get(), W() / 2.0F,
                 -Ht(singlePlayerDialogBackground) / 2.0F);
}

void MainMenu_Background_Controller::setSinglePlayerDialogButtons() {
    OlderLayout layout = Layout();
    const Object& dialog = singlePlayerDialogBackground;
    const float width = 0.85F * Wd(dialog) / c * 2.0F;
    const float height = width / 160.0F * 25.0F;
    // The distance from the dialog's upper or lower edge to the centre of the nearest button: a
    // quarter of the canvas height in world units plus a margin of 0.075 of the width. A dialog
    // 4.8 wide gives about 0.32 + 0.36 = 0.68.
    const float m = height * 0.25F * c + 0.075F * Wd(dialog);
    const Marrowgate::Helpers::StaticTexts& texts = Marrowgate::UI::Texts(GetRuntime());
    struct Row {
        const Object* button;
        float y;
        std::string caption;
    };
    // Resume sits in the middle, with new game above and cancel below at equal distances: for a
    // dialog 3 high centred at −1.5 they are at about −0.68 and −2.32. The positions follow the
    // dialog, so its step must come first.
    const Row rows[] = {
        {&singlePlayerDialogResumeButton, Y(dialog), texts.getResumeString()},
        {&singlePlayerDialogCancelButton, Y(dialog) - Ht(dialog) / 2.0F + m,
         texts.GetCancelString()},
        {&singlePlayerDialogNewGameButton, Y(dialog) + Ht(dialog) / 2.0F - m,
         texts.getNewGameString()},
    };
    for (const Row& row : rows) {
        layout.CanvasSize(row.button->Get(), width, height);
        layout.Place(row.button->Get(), X(dialog), row.y);
        layout.Text(row.button->Get(), row.caption);
    }
}

void MainMenu_Background_Controller::setStatisticsMenuHeaderText() {
    Layout().Text(statisticsMenuHeaderText.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetStatisticsString());
}

void MainMenu_Background_Controller::setStatisticsMenuScrollView() {
    OlderLayout layout = Layout();
    // Takes both size and position from the tutorial's scroll view, which none of the steps here
    // changes, so adjusting that view in the scene moves the statistics view too.
    const engine::Vector2 size = CanvasSizeOf(tutorialMenuScrollView);
    layout.CanvasSize(statisticsMenuScrollView.Get(), size.x, size.y);
    layout.Place(statisticsMenuScrollView.Get(), X(tutorialMenuScrollView),
                 Y(tutorialMenuScrollView));
}

void MainMenu_Background_Controller::setReviewGrey() {
    CoverBackground(Layout(), reviewGrey.Get(), W(), H());
}

void MainMenu_Background_Controller::setReviewBackground() {
    OlderLayout layout = Layout();
    // Fitted by width, so the height follows from the picture's proportions; the review text and
    // buttons read that height afterwards.
    layout.Uniform(reviewBackground.Get(), Axis::X, 0.85F * W());
    layout.Place(reviewBackground.Get(), W() / 2.0F, H() / 2.0F);
}

void MainMenu_Background_Controller::setReviewText() {
    OlderLayout layout = Layout();
    // The upper half of the dialog less a margin of 0.075 of its width: 5 wide and 6 high gives 3
    // − 0.375 = 2.625. Placing the centre half of that above the middle makes the text area run
    // from the middle up to the margin.
    const float upper = 0.5F * Ht(reviewBackground) - 0.075F * Wd(reviewBackground);
    layout.CanvasSize(reviewText.Get(), 0.85F * Wd(reviewBackground) / c * 2.0F, upper / c * 2.0F);
    layout.Place(reviewText.Get(), W() / 2.0F, H() / 2.0F + upper * 0.5F);
}

void MainMenu_Background_Controller::setReviewCancelButton() {
    OlderLayout layout = Layout();
    const float h = Ht(reviewBackground);
    layout.CanvasSize(reviewCancelButton.Get(), 0.75F * Wd(reviewBackground) / c * 2.0F,
                      0.15F * h / c * 2.0F);
    // The centre of the lowest quarter: a dialog 6 high with its lower edge at 2 gives 2 + 0.75 =
    // 2.75.
    layout.Place(reviewCancelButton.Get(), W() / 2.0F, Bottom(reviewBackground) + 0.125F * h);
    layout.Text(reviewCancelButton.Get(), Marrowgate::UI::Texts(GetRuntime()).GetCancelString());
}

void MainMenu_Background_Controller::setReviewButton() {
    OlderLayout layout = Layout();
    const float h = Ht(reviewBackground);
    layout.CanvasSize(reviewButton.Get(), 0.75F * Wd(reviewBackground) / c * 2.0F,
                      0.15F * h / c * 2.0F);
    // The centre of the second quarter from below, so the two buttons share the lower half: an
    // edge at 2 and a height of 6 give 4.25. Only size and position are set here, not the caption.
    layout.Place(reviewButton.Get(), W() / 2.0F, Bottom(reviewBackground) + 0.375F * h);
}

// The first-time dialog's steps, from here to the end, set captions only. They measure nothing, so
// their order among themselves does not matter.
void MainMenu_Background_Controller::setFirstTimeDialogCancel() {
    Layout().Text(firstTimeDialogCancelButton.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetCancelString());
}

void MainMenu_Background_Controller::setVideoTutorialButton() {
    Layout().Text(firstTimeDialogVideoButton.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetVideoTutorialString());
}

void MainMenu_Background_Controller::setTutorialButton() {
    Layout().Text(firstTimeDialogTutorialButton.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetRulesString());
}

void MainMenu_Background_Controller::setFirstTimeMessage() {
    Layout().Text(firstTimeDialogMessage.Get(),
                  Marrowgate::UI::Texts(GetRuntime()).GetFirstTimeDialogMessageString());
}
