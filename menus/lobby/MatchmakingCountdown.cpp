#include "menus/lobby/MatchmakingCountdown.h"

#include <cmath>

#include "foundation/texts/StaticTexts.h"

namespace Marrowgate::UI {

bool MatchmakingCountdown::Tick(double frameSeconds) {
    if (over_) {
        return false;
    }
    time -= static_cast<float>(frameSeconds);
    return time <= 1.0f;
}

std::optional<std::string> MatchmakingCountdown::Caption(const Helpers::StaticTexts& texts) const {
    if (over_) {
        return std::nullopt;
    }
    // The default rounding mode rounds a half to the even neighbour.
    const long seconds = std::lrint(time);
    return texts.GetEndTimeString1() + std::to_string(seconds) + texts.GetEndTimeString2();
}

}  // namespace Marrowgate::UI
