/*
 * Formats a number of seconds as minutes and seconds text.
 */
#include "table/rules/MatchClock.h"

namespace zumbra::rules {

std::string GetTimeBySecons(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string text;
    if (minutes > 0) {
        text += std::to_string(minutes) + "m ";
    }
    // The minutes test keeps the zero seconds: 120 gives "2m 0s ".
    if (rest != 0 || minutes > 0) {
        text += std::to_string(rest) + "s ";
    }
    return text;
}

}  // namespace zumbra::rules
