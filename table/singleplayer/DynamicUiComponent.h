#pragma once

#include <string>
#include <vector>

namespace Marrowgate::UI {

// The names of the card pictures of both themes (installation data): the 40 faces of each theme
// by deck number (category × 10 + value − 1), the light selection overlay, the card backs
// (which are the lay-down tabs) and the capture pile of each theme, all looked up in spriteAtlas.
struct DynamicUiComponent {
    std::string spriteAtlas;
    std::vector<std::string> lightSprit;
    std::string lightSelectedSprit;
    std::vector<std::string> darkSprit;
    std::string backLight;
    std::string backDark;
    std::string stacklight;
    std::string stackDark;

    // The generated card atlas's names (assets/README.md).
    [[nodiscard]] static DynamicUiComponent GeneratedCards();
};

}  // namespace Marrowgate::UI
