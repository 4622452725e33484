#pragma once

#include <string>
#include <string_view>

namespace Marrowgate::Controllers {

// The URL form encoding of one query value, byte by byte (UTF-8 stays as its bytes): letters,
// digits and - _ . ! * ( ) stay, a blank becomes "+", every other byte "%" and two upper-case
// hexadecimal digits.
[[nodiscard]] std::string UrlFormEncode(std::string_view value);

}  // namespace Marrowgate::Controllers
