#pragma once

#include <string>

namespace zumbra::rules {

// The match clock's text: minutes ("<m>m ") when there are any, then seconds ("<s>s ") when they
// are not 0 or minutes were written; each part is followed by one blank and minutes are not carried
// into hours. 0 -> "", 5 -> "5s ", 60 -> "1m 0s ", 3725 -> "62m 5s ".
std::string GetTimeBySecons(int seconds);

}  // namespace zumbra::rules
