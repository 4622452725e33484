#include "scenes/olderonline/OlderLobbyScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/older/MainMenu_Background_Controller.h"
#include "menus/olderonline/MainMenu_MultiPlayerButton.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"

namespace zumbra::scenes::olderonline {

namespace {

using Object = MainMenu_Background_Controller::Object;

engine::SpriteRenderer* PictureOf(const Object& object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::ui::Button* ButtonOf(const Object& object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

// A one-line field on a label object: the field shows its text and placeholder through child
// labels of those names.
engine::ui::InputField* MakeInputField(const Object& object, std::string placeholder) {
    if (!object) {
        return nullptr;
    }
    if (auto* existing = object->GetComponent<engine::ui::InputField>()) {
        return existing;
    }
    const auto* look = object->GetComponent<engine::ui::Label>();
    for (const char* part : {"Placeholder", "Text"}) {
        if (object->FindChild(part) != nullptr) {
            continue;
        }
        engine::GameObject& child = object->CreateChild(part);
        auto& rect = child.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchorMin({0.0F, 0.0F});
        rect.SetAnchorMax({1.0F, 1.0F});
        rect.SetSizeDelta({0.0F, 0.0F});
        auto& label = child.AddComponent<engine::ui::Label>();
        if (look != nullptr) {
            label.SetFontSize(look->FontSize());
            label.SetColor(look->GetColor());
        }
    }
    if (auto* shown = object->FindChild("Placeholder")) {
        shown->GetComponent<engine::ui::Label>()->SetText(std::move(placeholder));
    }
    return &object->AddComponent<engine::ui::InputField>();
}

// Drawn over the overlay's veil (80) and icon (81), whose failure it reports.
void RaiseConnectionErrorPanel(const MainMenu_Background_Controller& menu) {
    int order = 90;
    for (const Object* object : {&menu.connectionErrorGrey, &menu.connectionErrorBackground,
                                 &menu.connectionErrorSmiley}) {
        if (auto* picture = PictureOf(*object)) {
            picture->SetSortingOrder(order);
        }
        ++order;
    }
    engine::GameObject* canvas =
        menu.connectionErrorText ? menu.connectionErrorText->Parent() : nullptr;
    if (auto* drawn = canvas != nullptr ? canvas->GetComponent<engine::ui::Canvas>() : nullptr) {
        drawn->SetSortingOrder(order);
    }
}

}  // namespace

void BuildOlderLobby(engine::Scene& scene, MainMenu_Background_Controller& menu) {
    auto& overlay = scene.CreateObject("MultiPlayerLoading")
                        .AddComponent<Brontix::MultiPlayerLoadingController>();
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
    overlay.displayNameInputField = MakeInputField(menu.newAccountFormInputField, "");
    overlay.errorMessageField = menu.errorMessage;
    menu.multiPlayerLoading_Controller = &overlay;

    if (engine::ui::Button* button = ButtonOf(menu.multiPlayerButton)) {
        auto& action = button->Owner().AddComponent<MainMenu_MultiPlayerButton>();
        action.multiPlayerLoading_Controller = &overlay;
        button->OnClickEvent().AddListener(
            [handle = engine::Handle<MainMenu_MultiPlayerButton>(&action)] {
                if (auto* target = handle.Get()) {
                    target->OnClick();
                }
            });
    }
    RaiseConnectionErrorPanel(menu);
}

}  // namespace zumbra::scenes::olderonline
