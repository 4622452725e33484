/*
 * Switches the menu scene between its light and dark look by exchanging sprites and label colours
 * in place. Navigation messages, the stored choice and the device's night mode all lead to Apply,
 * which records the theme in dark_ and walks the scene. Activation registers the listener and then
 * applies a starting theme; from then on Update compares the stored choice with dark_, and
 * deactivation removes the listener by the id kept in listener_.
 */
#include "scenes/menu/MenuTheme.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/ui/NavigationMessages.h"
#include "platform/DeviceServices.h"
#include "platform/PreferencesStore.h"
#include "scenes/menu/MenuWidgets.h"

namespace zumbra::scenes::menu {

namespace {

constexpr std::string_view lightSuffix = "_light";
constexpr std::string_view darkSuffix = "_dark";

// Replaces only the suffix of the theme being left: with dark true, "panel_light" looks up
// "panel_dark". A sprite without that suffix, or whose twin the library lacks, comes back
// unchanged, so applying the same theme twice alters nothing.
const engine::Sprite* Twin(const engine::SpriteLibrary& sprites, const engine::Sprite* sprite,
                           bool dark) {
    if (sprite == nullptr) {
        return nullptr;
    }
    const std::string_view from = dark ? lightSuffix : darkSuffix;
    const std::string_view to = dark ? darkSuffix : lightSuffix;
    const std::string& name = sprite->name;
    if (!name.ends_with(from)) {
        return sprite;
    }
    const std::string twin = name.substr(0, name.size() - from.size()) + std::string(to);
    const engine::Sprite* found = sprites.Find(twin);
    return found != nullptr ? found : sprite;
}

// "DarkMode" 1 or 0 as the options wrote it; nothing when absent or any other value.
std::optional<bool> StoredChoice(engine::Runtime& runtime) {
    constexpr std::string_view key = "DarkMode";
    const auto* preferences = runtime.Find<platform::PreferencesStore>();
    if (preferences == nullptr || !preferences->HasKey(key)) {
        return std::nullopt;
    }
    // The fallback of -1 fails the test below, so it reads as no choice instead of as light.
    const int value = preferences->GetInt(key, -1);
    if (value != 0 && value != 1) {
        return std::nullopt;
    }
    return value == 1;
}

}  // namespace

void MenuTheme::BecameActive() {
    engine::Runtime& runtime = GetRuntime();
    engine::Handle<MenuTheme> self(this);
    listener_ = runtime.Get<engine::ui::UiFramework>().AddNavigationListener(
        [self](std::string_view message) {
            if (auto* theme = self.Get()) {
                if (message == Marrowgate::UI::kNavigateDarkMode) {
                    theme->Apply(true);
                } else if (message == Marrowgate::UI::kNavigateLightMode) {
                    theme->Apply(false);
                }
            }
        });
    if (const std::optional<bool> stored = StoredChoice(runtime)) {
        Apply(*stored);
        return;
    }
    const auto* device = runtime.Find<platform::DeviceServices>();
    Apply(device != nullptr && device->NightMode());
}

void MenuTheme::Update() {
    // Without a stored choice the last applied theme stands. Comparing with dark_ keeps the walk
    // over the whole scene to the frames where the two differ.
    if (const std::optional<bool> stored = StoredChoice(GetRuntime()); stored && *stored != dark_) {
        Apply(*stored);
    }
}

void MenuTheme::BecameInactive() {
    GetRuntime().Get<engine::ui::UiFramework>().RemoveNavigationListener(listener_);
}

void MenuTheme::Apply(bool dark) {
    dark_ = dark;
    engine::Runtime& runtime = GetRuntime();
    const auto& sprites = runtime.Get<engine::SpriteLibrary>();
    const engine::Color from = dark ? panelInkLight : panelInkDark;
    const engine::Color to = dark ? panelInkDark : panelInkLight;
    runtime.Scenes().VisitAll([&](engine::GameObject& object) {
        // The walk covers objects of other scenes too, and those must keep their own look.
        if (&object.OwnerScene() != &Owner().OwnerScene()) {
            return false;
        }
        for (auto* image : object.GetComponents<engine::ui::Image>()) {
            image->SetSprite(Twin(sprites, image->GetSprite(), dark));
        }
        for (auto* label : object.GetComponents<engine::ui::Label>()) {
            const engine::Color colour = label->GetColor();
            // Alpha is left out of the match and carried over, so a faded label stays faded.
            // Labels in another colour, such as headerInk, match neither panel ink and are left
            // alone.
            if (colour.r == from.r && colour.g == from.g && colour.b == from.b) {
                label->SetColor({to.r, to.g, to.b, colour.a});
            }
        }
        return false;
    });
}

}  // namespace zumbra::scenes::menu
