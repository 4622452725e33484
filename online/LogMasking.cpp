/*
 * Shortens an e-mail address for log lines, splitting it at the last "@".
 */
#include "online/LogMasking.h"

namespace Marrowgate::Controllers {

std::string MaskEmail(std::string_view email) {
    const auto at = email.rfind('@');
    // "@x.com" has no local part and "a@" has no domain, so both give "***".
    if (at == std::string_view::npos || at == 0 || at + 1 >= email.size()) {
        return "***";
    }
    return std::string(email.substr(0, 1)) + "***" + std::string(email.substr(at));
}

}  // namespace Marrowgate::Controllers
