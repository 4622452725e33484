/*
 * Answers questions about the device from one options struct and hands links, clipboard text and
 * waits to replaceable callbacks. The constructor fills the unset callbacks, apart from showNote,
 * so later methods call them without a check. NativeQuery() maps a name to the matching getter, so
 * both routes give the same value. OpenLink() passes an address on only after IsOpenableLink()
 * accepts it, and ShareText() reports its outcome through the log and, when set, showNote.
 */
#include "backends/desktop/DesktopDeviceServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <utility>

#include "backends/desktop/Logging.h"
#include "backends/desktop/SystemLanguage.h"

namespace backends::desktop {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test comes first because std::equal reads prefix.size() characters of text and
    // would run past the end of a shorter one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // above 0x7f can have.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(DesktopDeviceOptions options)
    : options_(std::move(options)) {
    options_.logger = LoggerOrDefault(std::move(options_.logger));
    if (options_.buildVersion.empty()) {
        options_.buildVersion = ZUMBRA_BUILD_VERSION;
    }
    if (!options_.openLink) {
        options_.openLink = [](const std::string& link) { return SDL_OpenURL(link.c_str()) == 0; };
    }
    if (!options_.setClipboard) {
        options_.setClipboard = [](const std::string& text) {
            return SDL_SetClipboardText(text.c_str()) == 0;
        };
    }
    if (!options_.blockingWait) {
        options_.blockingWait = [](std::chrono::milliseconds duration) {
            std::this_thread::sleep_for(duration);
        };
    }
}

std::string DesktopDeviceServices::SystemLanguage() const {
    // A language that is set wins even when it is an empty string.
    return options_.language ? *options_.language : LanguageOfEnvironment();
}

std::optional<platform::NativeValue> DesktopDeviceServices::NativeQuery(
    std::string_view name) const {
    if (name == platform::native_query::kPlatformLevel) {
        return platform::NativeValue(PlatformLevel());
    }
    if (name == platform::native_query::kNightMode) {
        return platform::NativeValue(NightMode());
    }
    if (name == platform::native_query::kSystemLanguage) {
        return platform::NativeValue(SystemLanguage());
    }
    if (name == platform::native_query::kBuildVersion) {
        return platform::NativeValue(BuildVersion());
    }
    return std::nullopt;
}

bool DesktopDeviceServices::IsOpenableLink(std::string_view address) {
    const bool blank = std::any_of(address.begin(), address.end(), [](char c) {
        // Unsigned, so a UTF-8 byte such as 0xc3 counts as 195 instead of a negative number that
        // would pass for a blank.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (blank) {
        return false;
    }
    if (StartsWithIgnoringCase(address, "https://")) {
        return address.size() > 8 && address[8] != '/';
    }
    if (StartsWithIgnoringCase(address, "mailto:")) {
        return address.size() > 7;
    }
    return false;
}

bool DesktopDeviceServices::OpenLink(std::string_view address) {
    if (!IsOpenableLink(address)) {
        options_.logger(platform::LogSeverity::Warning,
                        "Refused to open a link that is not a plain https or mailto address");
        return false;
    }
    if (!options_.openLink(std::string(address))) {
        options_.logger(platform::LogSeverity::Warning, "No handler could open the link");
        return false;
    }
    return true;
}

void DesktopDeviceServices::ShareText(std::string_view subject, std::string_view text) {
    // Only text reaches the clipboard; subject appears just in the note.
    const bool copied = options_.setClipboard(std::string(text));
    const std::string note =
        copied ? "Copied \"" + std::string(subject) + "\" to the clipboard"
               : "Could not copy \"" + std::string(subject) + "\" to the clipboard";
    options_.logger(copied ? platform::LogSeverity::Info : platform::LogSeverity::Warning, note);
    if (options_.showNote) {
        options_.showNote(note);
    }
}

void DesktopDeviceServices::BlockMainThread(std::chrono::milliseconds duration) {
    // Zero and negative durations return without calling blockingWait.
    if (duration.count() > 0) {
        options_.blockingWait(duration);
    }
}

}  // namespace backends::desktop
