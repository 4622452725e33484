#pragma once

#include <array>
#include <string>

namespace Marrowgate::Helpers {
class StaticTexts;
}

namespace Marrowgate::UI {

// The eight sections of the rules screens, in screen order: objective, the cards, gameplay,
// play, scores, the sweep, laying down a hand card, capturing a combination.
struct RulesSection {
    std::string title;
    std::string text;
};
inline constexpr std::size_t rulesSectionCount = 8;
[[nodiscard]] std::array<RulesSection, rulesSectionCount> RulesSections(
    const Helpers::StaticTexts& texts);

}  // namespace Marrowgate::UI
