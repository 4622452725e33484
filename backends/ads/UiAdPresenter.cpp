/*
 * Builds the banner and the full-screen advert out of engine UI objects and shows or hides them on
 * request. An advert is built the first time it has to be shown; afterwards its canvas root is
 * only activated and deactivated through the handle kept for it. Small helpers place shapes and
 * labels by fractions of their parent, so the layout scales with the screen. A tap goes from the
 * picture's button to the callback that OpenFullScreen stored.
 */
#include "backends/ads/UiAdPresenter.h"

#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace backends::ads {

namespace {

using engine::Vector2;

constexpr engine::Color kFelt{0.05f, 0.36f, 0.22f, 1.0f};
constexpr engine::Color kDeepFelt{0.02f, 0.22f, 0.13f, 0.97f};
constexpr engine::Color kGold{0.95f, 0.76f, 0.23f, 1.0f};
constexpr engine::Color kCard{0.98f, 0.97f, 0.93f, 1.0f};
constexpr engine::Color kCoins{0.85f, 0.62f, 0.1f, 1.0f};
constexpr engine::Color kCups{0.75f, 0.15f, 0.15f, 1.0f};
constexpr engine::Color kSwords{0.2f, 0.35f, 0.7f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A rectangle placed by anchors (fractions of the parent) with no extra size.
engine::ui::RectTransform& Place(engine::GameObject& object, Vector2 min, Vector2 max) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetLayout(min, max, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return rect;
}

// Shapes are decoration: with raycasting off they do not take the touches meant for the picture
// that carries the button. The returned image lets Cards reach the new object through Owner().
engine::ui::Image& Shape(engine::GameObject& parent, std::string name, Vector2 min, Vector2 max,
                         engine::Color color) {
    auto& object = parent.CreateChild(std::move(name));
    Place(object, min, max);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The size is an upper limit for best fit and not a fixed size, because the lines come from the
// text source and vary in length.
void Text(engine::GameObject& parent, std::string name, Vector2 min, Vector2 max, std::string text,
          int size, engine::Color color, platform::FontStyle style) {
    auto& object = parent.CreateChild(std::move(name));
    Place(object, min, max);
    auto& label = object.AddComponent<engine::ui::Label>(std::move(text));
    label.SetColor(color);
    label.SetStyle(style);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    label.SetBestFit(true);
    label.SetBestFitMaxSize(size);
    label.SetRaycastTarget(false);
}

engine::GameObject& OverlayCanvas(engine::Runtime& runtime, std::string name, int order) {
    auto& root = runtime.Scenes().CreateObject(std::move(name));
    // The presenter keeps handles to these roots, so they have to survive a scene change.
    root.KeepAcrossLoads();
    root.AddComponent<engine::ui::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetMode(engine::ui::Canvas::RenderMode::ScreenOverlay);
    canvas.SetSortingOrder(order);
    return root;
}

// Three cards of the Spanish deck fanned side by side, each with its suit's pip.
void Cards(engine::GameObject& parent, Vector2 min, Vector2 max) {
    const engine::Color pips[] = {kCoins, kCups, kSwords};
    // Each card gets a third of the span less 8% of that third on either side. For the full-screen
    // span of 0.14 to 0.86 a third is 0.24, so the first card runs from 0.1592 to 0.3608 and the
    // second from 0.3992 to 0.6008.
    const float width = (max.x - min.x) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float left = min.x + width * static_cast<float>(i);
        const float lift = i == 1 ? 0.02f : 0.0f;
        auto& card = Shape(parent, "Card" + std::to_string(i), {left + width * 0.08f, min.y + lift},
                           {left + width * 0.92f, max.y + lift}, kCard);
        // The pip is a child of the card, so its fractions are of the card and not of the strip or
        // picture.
        Shape(card.Owner(), "Pip", {0.3f, 0.38f}, {0.7f, 0.62f}, pips[i]);
    }
}

}  // namespace

engine::GameObject& UiAdPresenter::BuildBanner() {
    auto& root = OverlayCanvas(runtime_, "HouseAdBanner", kBannerOrder);
    auto& strip = root.CreateChild("HouseAdBannerStrip");
    auto& rect = strip.AddComponent<engine::ui::RectTransform>();
    // A screen 1080 wide gives a height of 168.75. The width is read once here, so a later change
    // of width does not alter a built banner's height.
    const float height = static_cast<float>(runtime_.Screen().Width()) * 50.0f / 320.0f;
    rect.SetLayout({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, height});
    auto& background = strip.AddComponent<engine::ui::Image>();
    background.SetColor(kFelt);
    // A banner is a view of its own on a phone: touches on it never reach the game.
    background.SetBlocksWorldInput(true);
    Shape(strip, "Edge", {0.0f, 0.94f}, {1.0f, 1.0f}, kGold);
    Cards(strip, {0.03f, 0.12f}, {0.25f, 0.88f});
    Text(strip, "Title", {0.28f, 0.5f}, {0.97f, 0.95f}, "Zumbra Royal", 64, kGold,
         platform::FontStyle::Bold);
    const Texts texts = texts_ ? texts_() : Texts{};
    Text(strip, "Line", {0.28f, 0.08f}, {0.97f, 0.5f}, texts.bannerLine, 44, kWhite,
         platform::FontStyle::Regular);
    return root;
}

engine::GameObject& UiAdPresenter::BuildFullScreen() {
    auto& root = OverlayCanvas(runtime_, "HouseAdFullScreen", kFullScreenOrder);
    auto& picture = root.CreateChild("HouseAdPicture");
    Place(picture, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& background = picture.AddComponent<engine::ui::Image>();
    background.SetColor(kDeepFelt);
    background.SetBlocksWorldInput(true);
    auto& button = picture.AddComponent<engine::ui::Button>();
    // All three colours are equal, so the picture looks the same whichever one the button applies.
    button.SetColors(kWhite, kWhite, kWhite);
    button.OnClickEvent().AddListener([this] {
        // Copied first: the tap closes the advert, which drops the presenter's callback.
        auto onTap = onTap_;
        if (onTap) {
            onTap();
        }
    });
    Shape(picture, "Frame", {0.06f, 0.2f}, {0.94f, 0.82f}, kFelt);
    Cards(picture, {0.14f, 0.4f}, {0.86f, 0.68f});
    Text(picture, "Title", {0.06f, 0.84f}, {0.94f, 0.94f}, "Zumbra Royal", 120, kGold,
         platform::FontStyle::Bold);
    const Texts texts = texts_ ? texts_() : Texts{};
    Text(picture, "Line", {0.1f, 0.24f}, {0.9f, 0.36f}, texts.fullScreenLine, 60, kWhite,
         platform::FontStyle::Regular);
    Text(picture, "Close", {0.1f, 0.06f}, {0.9f, 0.14f}, texts.close, 56, kWhite,
         platform::FontStyle::Regular);
    return root;
}

void UiAdPresenter::SetBannerVisible(bool visible) {
    if (!banner_) {
        // Hiding a banner that was never built needs no objects.
        if (!visible) {
            return;
        }
        banner_ = BuildBanner().GetHandle();
        return;
    }
    banner_->SetActive(visible);
}

void UiAdPresenter::OpenFullScreen(std::function<void()> onTap) {
    // Stored before anything is shown, so the listener in BuildFullScreen, which is added only
    // when the picture is built, runs the callback of the latest opening.
    onTap_ = std::move(onTap);
    if (!fullScreen_) {
        fullScreen_ = BuildFullScreen().GetHandle();
        return;
    }
    fullScreen_->SetActive(true);
}

void UiAdPresenter::CloseFullScreen() {
    // Without the callback a late click does nothing, and whatever it captured is released.
    onTap_ = nullptr;
    if (fullScreen_) {
        fullScreen_->SetActive(false);
    }
}

}  // namespace backends::ads
