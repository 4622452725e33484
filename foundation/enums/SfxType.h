#pragma once

namespace Marrowgate::Enums {

// The seven sound effects. The numbers travel in PlaySfxEvent; a value outside 0..6 names no
// effect and is refused by the sound-effect player.
enum class SfxType : int {
    CardShuffle = 0,
    DealCard = 1,
    ButtonClick = 2,
    DirectCard = 3,
    NormalMove = 4,
    Coin = 5,
    Zumbra = 6,
};

inline constexpr int sfxTypeCount = 7;

}  // namespace Marrowgate::Enums
