#pragma once

#include <string_view>

namespace Marrowgate::UI {

// Navigation messages between the app's screens and table themes; scene data binds views and
// buttons to the same names.
inline constexpr std::string_view kNavigateGame = "Game";
inline constexpr std::string_view kNavigateMenu = "Menu";
inline constexpr std::string_view kNavigateMultiplayer = "Multiplayer";
inline constexpr std::string_view kNavigateDarkMode = "DarkMode";
inline constexpr std::string_view kNavigateLightMode = "LightMode";

}  // namespace Marrowgate::UI
