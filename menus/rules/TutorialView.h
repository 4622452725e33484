#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"

namespace Marrowgate::UI::Views {

// The newer rules screen of "Menu": fills its sixteen labels and the header when it starts.
class TutorialView : public engine::Component {
public:
    using Label = engine::Handle<engine::ui::Label>;
    // Scene data, in screen order.
    Label objectiveTitle, objectiveText, cardsTitle, cardsText, gameplayTitle, gameplayText,
        playTitle, playText, scoresTitle, scoresText, zumbraTitle, zumbraText, directTitle,
        directText, cardCombinationTitle, cardCombinationText, header;

    // The screen's options button.
    void OpenSettings();

protected:
    void Start() override;
};

}  // namespace Marrowgate::UI::Views
