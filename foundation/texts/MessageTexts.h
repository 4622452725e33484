#pragma once

#include <string>
#include <string_view>

#include "foundation/texts/Language.h"

namespace Marrowgate::Helpers {

// The texts with inserted values. They never come from a language table.

// The invitation: the display name twice, both store addresses once, in the given language.
[[nodiscard]] std::string InviteMessage(Language language, std::string_view name,
                                        std::string_view androidStoreLink,
                                        std::string_view iosStoreLink);

// Thanks for amountOfGames matches played, then a request to review the app in the store
// ("... Play Store." in every language).
[[nodiscard]] std::string ReviewDialogMessage(Language language, int amountOfGames);

// Thanks for amountOfGames matches played, then a request to recommend the app.
[[nodiscard]] std::string ReviewDialogRecommendMessage(Language language, int amountOfGames);

// The subject of the feedback mail as it goes into a mailto link: "Zumbra%20Royal%20" followed
// by the build's version setting, percent-encoded, so a version such as "3.0 beta&x" cannot end
// the subject or add mail headers.
[[nodiscard]] std::string FeedbackMailSubject(std::string_view buildVersion);

// Every byte outside the unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX, upper-case hex.
[[nodiscard]] std::string PercentEncode(std::string_view text);

}  // namespace Marrowgate::Helpers
