#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/OnlineMatchEvents.h"

namespace Brontix {

// The older connection-error panel: hidden until ShowConnectionErrorEvent (handled while active);
// its button leads back to "MainMenu" as a single-player table's exit does.
class ConnectionErrorController : public engine::Component {
public:
    // Scene data.
    engine::Handle<engine::SpriteRenderer> _backgroundSpriteRenderer, _smileySpriteRenderer;
    engine::Handle<engine::ui::Label> _connectionErrorText;
    engine::Handle<engine::ui::Button> _connectionErrorButton;
    engine::Handle<engine::SpriteRenderer> _connectionErrorGrey;

    [[nodiscard]] engine::SpriteRenderer* BackgroundSpriteRenderer() const {
        return _backgroundSpriteRenderer.Get();
    }
    [[nodiscard]] engine::SpriteRenderer* SmileySpriteRenderer() const {
        return _smileySpriteRenderer.Get();
    }
    [[nodiscard]] engine::ui::Label* ConnectionErrorText() const {
        return _connectionErrorText.Get();
    }
    [[nodiscard]] engine::ui::Button* ConnectionErrorButton() const {
        return _connectionErrorButton.Get();
    }
    [[nodiscard]] engine::SpriteRenderer* ConnectionErrorGrey() const {
        return _connectionErrorGrey.Get();
    }

    void ShowConnectionErrorHandler(
        const Marrowgate::EventManagement::GameEvents::ShowConnectionErrorEvent&);
    void Show();
    // Bound by the scene to the panel's button.
    void GoBackToMenu();

protected:
    void BecameActive() override;
    void BecameInactive() override;
};

}  // namespace Brontix
