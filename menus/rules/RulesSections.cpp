/*
 * Pairs each rules title with its text, taken from the text provider passed in.
 */
#include "menus/rules/RulesSections.h"

#include "foundation/texts/StaticTexts.h"

namespace Marrowgate::UI {

std::array<RulesSection, rulesSectionCount> RulesSections(const Helpers::StaticTexts& texts) {
    // The order is a contract: TutorialView matches these entries to its labels by index, so
    // moving a row here without moving its label pair there puts texts under the wrong labels.
    return {{
        {texts.GetObjectiveTitleString(), texts.GetObjectiveTextString()},
        {texts.GetTheCardsTitleString(), texts.GetTheCardsTextString()},
        {texts.GetGameplayTitleString(), texts.GetGameplayTextString()},
        {texts.GetPlayTitleString(), texts.GetPlayTextString()},
        {texts.GetScoresTitleString(), texts.GetScoresTextString()},
        {Helpers::StaticTexts::GetZumbraTitleString(), texts.GetZumbraTextString()},
        {texts.GetDirectCardTitleString(), texts.GetDirectCardTextString()},
        {texts.GetPlayCardCombinationTitleString(), texts.GetPlayCardCombinationTextString()},
    }};
}

}  // namespace Marrowgate::UI
