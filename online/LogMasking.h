#pragma once

#include <string>
#include <string_view>

namespace Marrowgate::Controllers {

// An e-mail address as log lines may show it: the first character of the local part, "***" and
// the domain ("j***@example.com"); "***" for anything without a local part and a domain.
[[nodiscard]] std::string MaskEmail(std::string_view email);

}  // namespace Marrowgate::Controllers
