#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Brontix {
class OptionMenuController;
}

// The older rules panel of "MainMenu": lays out its eight sections one frame after it starts,
// sizing each text block by its length, then slides in (Show, from the options panel or the
// first-start dialog) and out (hide, by its close button). Closing gives back the buttons of
// whichever opened it: the main menu's when it came from the first-start dialog, else the
// options panel's. Hidden, its content is inactive.
class TutorialMenu_Controller : public engine::Component {
public:
    using Section = engine::Handle<engine::ui::Label>;
    using Button = engine::Handle<engine::ui::Button>;
    using SectionField = Section TutorialMenu_Controller::*;
    static constexpr std::size_t sectionCount = 16;
    // Scene data.
    Button tutorialMenuX;
    engine::Handle<engine::SpriteRenderer> background;
    int animationSpeed = 20;
    engine::Handle<Brontix::OptionMenuController> optionMenu_Controller;
    Section objectiveTitle, objectiveText, theCardsTitle, theCardsText, gameplayTitle, gameplayText,
        playTitle, playText, scoresTitle, scoresText, zumbraTitle, zumbraText, directCardTitle,
        directCardText;
    engine::Handle<engine::ui::Image> directCardTextImage;
    Section playCardCombinationTitle, playCardCombinationText;
    engine::Handle<engine::ui::Image> playCardCombinationImage;
    // Canvas height per character of text, set by the layout.
    float heightIndicator = 0.0f;
    float y_pos = 0.0f;
    engine::Handle<engine::GameObject> content;
    float titleBorder = 0.0f;
    bool fromFirstStart = false;
    Button singlePlayerButton, multiPlayerButton, optionMenuButton, brontixLogo;

    // Every section in reading order, each title before its text: the order scene data fills
    // them in and the layout takes them.
    [[nodiscard]] static const std::array<SectionField, sectionCount>& Sections();

    [[nodiscard]] engine::Routine Show();
    [[nodiscard]] engine::Routine hide();
    void setFromFirstTime(bool fromFirstTime) { fromFirstStart = fromFirstTime; }
    void setScrollviewHeight() {}
    void setUpScrollViewContent();

protected:
    void Start() override;

private:
    engine::Routine LayOutNextFrame();
    void SetPicturesEnabled(bool enabled);
};

// The older rules panel's close button.
class TutorialMenuX_Controller : public engine::Component {
public:
    engine::Handle<TutorialMenu_Controller> tutorialMenu_Controller;
    // Bound to the close button: the click sound, then the panel's hide on this component.
    void OnClick();
};
