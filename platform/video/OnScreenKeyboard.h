#pragma once

#include <string>

namespace platform {

enum class KeyboardType { Default, EmailAddress, Url, NumberPad };

// What an input field asks of the keyboard when it takes focus.
struct KeyboardRequest {
    std::string text;
    KeyboardType type = KeyboardType::Default;
    std::string placeholder;
    bool secure = false;
};

// The on-screen keyboard (on desktop: the window's text input). Typing arrives as
// TextInputEvent through the video device's events. Main thread only.
class OnScreenKeyboard {
public:
    virtual ~OnScreenKeyboard() = default;

    virtual void Open(const KeyboardRequest& request) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
};

}  // namespace platform
