/*
 * Helpers the account popups share: a length check of typed credentials, the error popup and
 * upper-casing of captions. The check stops at the first field that is too short, so with both too
 * short the e-mail decides and no message appears. A length equal to its minimum passes.
 */
#include "menus/account/AccountFields.h"

#include "engine/Runtime.h"
#include "engine/ui/Utf.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/texts/ApplicationSettings.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"

namespace Marrowgate::UI {

bool VerifyFields(engine::Runtime& runtime, const Helpers::ApplicationSettings& settings,
                  const std::string& email, const std::string& password) {
    if (engine::ui::utf::Utf16Length(email) < static_cast<std::size_t>(settings.MinEmailLength())) {
        return false;
    }
    if (engine::ui::utf::Utf16Length(password) <
        static_cast<std::size_t>(settings.MinPasswordLength())) {
        ShowErrorMessage(runtime, Texts(runtime).GetShortPasswordString());
        return false;
    }
    return true;
}

void ShowErrorMessage(engine::Runtime& runtime, std::string text) {
    // The popup is asked for first; its text follows separately as an event.
    ShowPopup(runtime, "PopupErrorMessage");
    Raise(runtime, EventManagement::GameEvents::SetErrorMessageEvent(std::move(text)));
}

// Works in place on UTF-8 bytes, and the length never changes: é is C3 A9 and becomes C3 89, which
// is É. ÿ (C3 BF) lies outside the range and stays, as its capital is not a Latin-1 letter.
std::string ToUpperCaption(const std::string& text) {
    std::string upper = text;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto byte = static_cast<unsigned char>(upper[i]);
        if (byte >= 'a' && byte <= 'z') {
            upper[i] = static_cast<char>(byte - 0x20);
        } else if (byte == 0xC3 && i + 1 < upper.size()) {
            // Latin-1 small letters à..þ (not ÷) sit 0x20 above their capitals.
            const auto next = static_cast<unsigned char>(upper[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                upper[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return upper;
}

}  // namespace Marrowgate::UI
