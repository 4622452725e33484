#pragma once

#include <optional>
#include <string>

namespace Marrowgate::Helpers {
class StaticTexts;
}

namespace Marrowgate::UI {

// The countdown of the two matchmaking popups: `closeTime` + 1 seconds of game time, shown as
// "Ends after N seconds" (N rounded half to even, 31 down to 1 by default); when it runs out the
// popup cancels, and it does so once: the countdown latches as over.
class MatchmakingCountdown {
public:
    void Start(float closeTime) {
        time = closeTime + 1.0f;
        over_ = false;
    }
    // Counts one frame. True once the countdown has run out and the cancel is still to come.
    bool Tick(double frameSeconds);
    // The countdown label's text, or none once over.
    [[nodiscard]] std::optional<std::string> Caption(const Helpers::StaticTexts& texts) const;
    // True for the first cancel only, from the button or the countdown alike; later ones (a
    // second tap while the popup hides, the countdown running out after a tap) do nothing.
    bool TakeCancel() {
        const bool first = !over_;
        over_ = true;
        return first;
    }
    [[nodiscard]] bool Over() const { return over_; }

    float time = 0.0f;

private:
    bool over_ = false;
};

}  // namespace Marrowgate::UI
