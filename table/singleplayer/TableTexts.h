#pragma once

#include "foundation/texts/StaticTexts.h"

namespace Marrowgate::Controllers {

// The texts of the table scene: the kept StaticValues once it exists, otherwise built-in texts
// in the device language (a table scene loaded without the menu before it, as in tests).
[[nodiscard]] const Marrowgate::Helpers::StaticTexts& Texts();

}  // namespace Marrowgate::Controllers
