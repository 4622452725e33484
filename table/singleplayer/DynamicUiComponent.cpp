/*
 * Builds the picture names for the generated atlas, adding the light and the dark face of a card
 * in the same pass so that one index fits both lists.
 */
#include "table/singleplayer/DynamicUiComponent.h"

#include "table/rules/Card.h"
#include "table/scene/CardTableBuilder.h"

namespace Marrowgate::UI {

DynamicUiComponent DynamicUiComponent::GeneratedCards() {
    DynamicUiComponent names;
    names.spriteAtlas = "cards";
    // The index is the deck number: entry 13 is category 1, value 4, as 1 × 10 + 4 − 1 = 13.
    for (int n = 0; n < zumbra::rules::Card::Count; ++n) {
        names.lightSprit.push_back(
            Marrowgate::Controllers::LightFaceName(zumbra::rules::Card::At(n)));
        names.darkSprit.push_back(
            Marrowgate::Controllers::DarkFaceName(zumbra::rules::Card::At(n)));
    }
    names.lightSelectedSprit = "card_selected_light";
    names.backLight = "card_back_light";
    names.backDark = "card_back_dark";
    names.stacklight = "stack_light";
    names.stackDark = "stack_dark";
    return names;
}

}  // namespace Marrowgate::UI
