/*
 * Fills the rules screen once, on start, by walking the rules sections and a table of label pairs
 * side by side, then writes the header with the build version. The options button only opens the
 * options popup by name.
 */
#include "menus/rules/TutorialView.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "menus/rules/RulesSections.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::UI::Views {

namespace {

std::string BuildVersion(engine::Runtime& runtime) {
    // Without device services the version is empty, and the header then ends in a blank.
    const auto* device = runtime.Find<platform::DeviceServices>();
    return device == nullptr ? std::string() : device->BuildVersion();
}

}  // namespace

void TutorialView::Start() {
    engine::Runtime& runtime = GetRuntime();
    const Helpers::StaticTexts& texts = Texts(runtime);
    const auto sections = RulesSections(texts);
    // The table points at the member handles and copies none. Row i must belong to section i of
    // RulesSections, title first and text second, because the loop pairs them by index alone.
    const std::array<std::array<const Label*, 2>, rulesSectionCount> labels{{
        {&objectiveTitle, &objectiveText},
        {&cardsTitle, &cardsText},
        {&gameplayTitle, &gameplayText},
        {&playTitle, &playText},
        {&scoresTitle, &scoresText},
        {&zumbraTitle, &zumbraText},
        {&directTitle, &directText},
        {&cardCombinationTitle, &cardCombinationText},
    }};
    for (std::size_t i = 0; i < rulesSectionCount; ++i) {
        SetText(*labels[i][0], sections[i].title);
        SetText(*labels[i][1], sections[i].text);
    }
    SetText(header, texts.GetRulesString() + " Zumbra Royal " + BuildVersion(runtime));
}

void TutorialView::OpenSettings() {
    ShowPopup(GetRuntime(), "PopupOptionMenu");
}

}  // namespace Marrowgate::UI::Views
