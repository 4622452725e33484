/*
 * Lays out the rules texts and slides their panel in and out. A frame after the start,
 * setUpScrollViewContent sizes the blocks from the background picture, using the first section's
 * text as the measure for the height per character, and then writes the titles and texts. Show
 * turns the content on before sliding in; hide turns it off after sliding out and gives taps back
 * either to the main menu or to the options panel, depending on fromFirstStart.
 */
#include "menus/older/TutorialMenu_Controller.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/SoundEvents.h"
#include "menus/common/MenuServices.h"
#include "menus/older/OptionMenuController.h"
#include "menus/older/PanelGlide.h"
#include "menus/rules/RulesSections.h"

namespace {

using Marrowgate::UI::GlidePanel;
using Marrowgate::UI::SetText;
using Marrowgate::UI::WorldHeight;
using Marrowgate::UI::worldPerCanvasUnit;
using Marrowgate::UI::WorldPosition;

// Counts code points by leaving out UTF-8 continuation bytes, those whose top two bits are 10. "é"
// is stored as C3 A9 and counts as one, so accented texts do not get taller blocks than their
// length calls for.
std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// Null both for an unlinked label and for one without a RectTransform, so callers have a single
// case to check.
engine::ui::RectTransform* RectOf(const TutorialMenu_Controller::Section& section) {
    engine::ui::Label* label = section.Get();
    return label == nullptr ? nullptr : label->Owner().GetComponent<engine::ui::RectTransform>();
}

void SetSize(const TutorialMenu_Controller::Section& section, engine::Vector2 size) {
    if (auto* rect = RectOf(section)) {
        rect->SetSizeDelta(size);
    }
}

}  // namespace

void TutorialMenu_Controller::Start() {
    StartRoutine(LayOutNextFrame());
}

engine::Routine TutorialMenu_Controller::LayOutNextFrame() {
    co_await engine::NextFrame();
    setUpScrollViewContent();
}

const std::array<TutorialMenu_Controller::SectionField, TutorialMenu_Controller::sectionCount>&
TutorialMenu_Controller::Sections() {
    // The order matters: section i has its title at 2i and its text at 2i + 1, matching the order
    // of RulesSections. Moving an entry would put a text under the wrong title.
    static constexpr std::array<SectionField, sectionCount> sections{
        &TutorialMenu_Controller::objectiveTitle,
        &TutorialMenu_Controller::objectiveText,
        &TutorialMenu_Controller::theCardsTitle,
        &TutorialMenu_Controller::theCardsText,
        &TutorialMenu_Controller::gameplayTitle,
        &TutorialMenu_Controller::gameplayText,
        &TutorialMenu_Controller::playTitle,
        &TutorialMenu_Controller::playText,
        &TutorialMenu_Controller::scoresTitle,
        &TutorialMenu_Controller::scoresText,
        &TutorialMenu_Controller::zumbraTitle,
        &TutorialMenu_Controller::zumbraText,
        &TutorialMenu_Controller::directCardTitle,
        &TutorialMenu_Controller::directCardText,
        &TutorialMenu_Controller::playCardCombinationTitle,
        &TutorialMenu_Controller::playCardCombinationText,
    };
    return sections;
}

void TutorialMenu_Controller::setUpScrollViewContent() {
    const float width = Marrowgate::UI::WorldWidth(background.Get());
    const float height = WorldHeight(background.Get());
    const auto sections = Marrowgate::UI::RulesSections(Marrowgate::UI::Texts(GetRuntime()));

    // World sizes are divided by the canvas scale and doubled: a background 10 high gives titles
    // of 10 × 0.04 / 0.0205 × 2, about 39.
    const engine::Vector2 titleSize{width * 0.85f / worldPerCanvasUnit * 2.0f,
                                    height * 0.04f / worldPerCanvasUnit * 2.0f};
    SetSize(objectiveTitle, titleSize);
    const float objectiveHeight = height * 0.12f / worldPerCanvasUnit * 2.0f;
    const engine::ui::RectTransform* objectiveRect = RectOf(objectiveText);
    // The objective text's own width is kept and reused for the other text blocks; it is 0 when
    // that text has no rect.
    const float textWidth = objectiveRect != nullptr ? objectiveRect->Size().x : 0.0f;
    SetSize(objectiveText, {textWidth, objectiveHeight});
    // An empty objective text counts as one character, so the other blocks still get a size.
    heightIndicator = objectiveHeight / static_cast<float>(std::max<std::size_t>(
                                            1, CharacterCount(sections[0].text)));

    // Keeps the index 2i + 1 within the field list if sections are added on one side only.
    static_assert(sectionCount == 2 * Marrowgate::UI::rulesSectionCount);
    const auto& fields = Sections();
    // Starts at 1 because section 0 was sized above and set the height per character.
    for (std::size_t i = 1; i < Marrowgate::UI::rulesSectionCount; ++i) {
        SetSize(this->*fields[2 * i], titleSize);
        // If the objective block is 117 high for 200 characters, a character is worth 0.585 and a
        // text of 400 gets 234.
        float textHeight = heightIndicator * static_cast<float>(CharacterCount(sections[i].text));
        // Sections 6 and 7, the direct card and the card combination, get at least half a title's
        // height, so even an empty text there keeps a block of about 19.5 under a title of 39.
        if (i >= 6) {
            textHeight = std::max(textHeight, titleSize.y * 0.5f);
        }
        SetSize(this->*fields[2 * i + 1], {textWidth, textHeight});
    }
    for (std::size_t i = 0; i < Marrowgate::UI::rulesSectionCount; ++i) {
        SetText(this->*fields[2 * i], sections[i].title);
        SetText(this->*fields[2 * i + 1], sections[i].text);
    }
}

void TutorialMenu_Controller::SetPicturesEnabled(bool enabled) {
    for (auto* picture : {directCardTextImage.Get(), playCardCombinationImage.Get()}) {
        if (picture != nullptr) {
            picture->SetEnabled(enabled);
        }
    }
}

engine::Routine TutorialMenu_Controller::Show() {
    Marrowgate::UI::LogScreenView(GetRuntime(), "Rules Menu");
    // Pictures and content are turned on before the slide, as hide left them off and the panel
    // would otherwise come in empty.
    SetPicturesEnabled(true);
    if (auto* sections = content.Get()) {
        sections->SetActive(true);
    }
    co_await GlidePanel(Owner().GetHandle(), WorldPosition(background.Get()), animationSpeed);
    co_await engine::NextFrame();
    if (auto* close = tutorialMenuX.Get()) {
        close->SetInteractable(true);
    }
}

engine::Routine TutorialMenu_Controller::hide() {
    Marrowgate::UI::LogScreenView(GetRuntime(), "Main Menu");
    SetPicturesEnabled(false);
    if (auto* close = tutorialMenuX.Get()) {
        // Closing is blocked from here until the next Show has arrived, so repeated taps cannot
        // run two slides at once.
        close->SetInteractable(false);
    }
    if (auto* sections = content.Get()) {
        sections->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    const engine::Vector3 backgroundAt = WorldPosition(background.Get());
    const engine::Vector3 target{backgroundAt.x, -0.5f * WorldHeight(background.Get()), 0.0f};
    co_await GlidePanel(Owner().GetHandle(), target, animationSpeed);
    co_await engine::NextFrame();
    // On this path the options panel is left alone and the four main buttons are switched on
    // directly. Clearing the flag makes later closings go back to the options panel.
    if (fromFirstStart) {
        for (const Button* button :
             {&singlePlayerButton, &multiPlayerButton, &optionMenuButton, &brontixLogo}) {
            if (auto* mainButton = button->Get()) {
                mainButton->SetInteractable(true);
            }
        }
        fromFirstStart = false;
    } else if (auto* options = optionMenu_Controller.Get()) {
        options->EnableButtons(true);
    }
    if (auto* sections = content.Get()) {
        // Comes last, so the texts stay visible while the panel slides out.
        sections->SetActive(false);
    }
}

void TutorialMenuX_Controller::OnClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
    if (auto* panel = tutorialMenu_Controller.Get()) {
        // The slide runs as a routine of the close button's component, although it moves the
        // panel's owner.
        StartRoutine(panel->hide());
    }
}
