// The six languages that get their own pictures, with the words drawn into them.
#pragma once

#include <string>
#include <vector>

namespace zumbra::artgen {

struct LanguageWords {
    std::string code;  // sprite-name suffix: de, pt, fr, it, es, en
    std::string flag;  // the country flag sprite standing for the language
    std::string win;   // finish banner of a won match
    std::string lose;  // finish banner of a lost match
    std::string singlePlayer;
    std::string multiplayer;
    std::string noPlayerFound;
    std::string loading;
};

// German, Portuguese, French, Italian, Spanish, English: the order of the finish banners.
const std::vector<LanguageWords>& PictureLanguages();

}  // namespace zumbra::artgen
