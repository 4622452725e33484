#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/texts/Language.h"

namespace Marrowgate::Helpers {

// The app-wide constants that StaticValues exposes. The board arrays are indexed by place:
// 0 the local player's hand, 1 the board, 2 the opponent's hand.
struct AppConstants {
    // Cards dealt to each place at the first deal of a game.
    static constexpr std::array<int, 3> InitAmountOfCards{3, 4, 3};
    // Base card scale of each place.
    static constexpr std::array<float, 3> CardScaleFactor{1.0F, 1.0F, 0.7F};
    // Whether the cards of each place can be selected.
    static constexpr std::array<bool, 3> PlacesSelectable{true, true, false};
    // The preference key of the dark-mode switch.
    static constexpr std::string_view IsDarkModeOn = "DarkMode";
    // Shown after the rules caption in the older menu; not the build's version setting.
    static constexpr std::string_view VersionString = "Zumbra Royal 3.0";
};

// The outward addresses, installation data: the defaults below are placeholders that the
// installation settings replace. youtubeVideoLinks is indexed by language index.
struct AppLinks {
    std::string androidStoreLink =
        "https://play.google.com/store/apps/details?id=com.brontix.zumbraroyal";
    std::string iosStoreLink = "https://apps.apple.com/app/zumbra-royal/id1000000000";
    std::string quorvexAdUrl = "https://quorvex.example/ads/zumbra-royal.png";
    std::array<std::string, languageCount> youtubeVideoLinks{
        "https://zumbra.example/tutorial/de", "https://zumbra.example/tutorial/pt",
        "https://zumbra.example/tutorial/fr", "https://zumbra.example/tutorial/it",
        "https://zumbra.example/tutorial/es", "https://zumbra.example/tutorial/en",
    };
};

}  // namespace Marrowgate::Helpers
