/*
 * Feeds arbitrary bytes to the form decoder, the query parser and two validators, where a crash or
 * an abort counts as a finding.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/FormQuery.h"
#include "server/WireValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = zumbra::server::DecodeFormValue(text)) {
        // Refusing the input is fine, but text that was decoded must be valid UTF-8.
        if (!zumbra::server::IsValidUtf8(*decoded)) {
            std::abort();
        }
        static_cast<void>(zumbra::server::IsValidMoveList(*decoded));
        static_cast<void>(zumbra::server::IsValidDealText(*decoded));
    }
    if (const auto query = zumbra::server::FormQuery::Parse(text)) {
        static_cast<void>(query->ValueOr("displayName"));
    }
    return 0;
}
