#pragma once

#include <string_view>

#include "foundation/texts/Language.h"

namespace Marrowgate::Helpers {

// Texts of the few screens the app adds around the Parts' own: the reset's confirmation, the
// note that the invitation was copied, and the house adverts. Built in, in all six languages;
// they never come from a language table.
struct NoticeTexts {
    std::string_view resetQuestion;
    std::string_view resetYes;
    std::string_view resetNo;
    std::string_view invitationCopied;
    std::string_view advertBannerLine;
    std::string_view advertFullScreenLine;
    std::string_view advertClose;
};

[[nodiscard]] const NoticeTexts& Notices(Language language);

}  // namespace Marrowgate::Helpers
