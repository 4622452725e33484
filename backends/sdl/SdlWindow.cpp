/*
 * Opens the window with its renderer and turns SDL events into the platform's input events.
 * PollEvents passes each queued event to Translate, which handles pointers and text itself and
 * hands keys and window changes to its two helpers. Two pieces of state steer this: activeFinger_
 * picks the one touch that acts as the pointer, and keyboardOpen_, switched by Open and Close,
 * decides whether typing becomes text editing or is ignored apart from Esc. Window changes that
 * may spoil the picture also invalidate the renderer.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace backends::sdl {
namespace {

using platform::PointerEvent;
using platform::TextInputEvent;
using platform::WindowEvent;

}  // namespace

// Looks only at the environment and does not try to connect, so true means a display or driver was
// named, not that it works. A variable set to an empty string counts as unset.
bool SdlWindow::DisplayNamed() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

SdlWindow::SdlWindow(const WindowOptions& options, FontFiles fonts) : fonts_(std::move(fonts)) {
    // Without a display SDL falls back to drivers that draw into no window at all; nobody would
    // see the app, so it does not start unless those drivers were asked for by name.
    const std::string_view driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver.empty() || driver == "offscreen" || driver == "dummy") &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        throw NoDisplay();
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) {
        // The desktop variant keeps the current display mode and covers the screen, so the
        // requested width and height do not decide the fullscreen size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error("cannot open the window: " + LastError());
    }
    // A destructor does not run for an object whose constructor threw, so the window has to be
    // destroyed here before the error goes on.
    try {
        renderer_ = std::make_unique<WindowRenderer>(window_, options.preferAccelerated, fonts_,
                                                     options.assetFolder);
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    // SDL turns text input on by default on desktops; typing must reach the app only while a
    // text field has focus.
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
    // The renderer was built on the window, so it goes first; left to member destruction, it would
    // outlive the window.
    renderer_.reset();
    SDL_DestroyWindow(window_);
}

// Drains the queue without waiting and appends to `out`, leaving what the caller already had in
// it.
void SdlWindow::PollEvents(std::vector<platform::InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, out);
    }
}

void SdlWindow::Translate(const SDL_Event& event, std::vector<platform::InputEvent>& out) {
    const platform::Size size = renderer_->OutputSize();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own below; SDL's mouse copies of them are dropped.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                out.emplace_back(PointerEvent{
                    event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                      : PointerEvent::Kind::Up,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                out.emplace_back(PointerEvent{
                    PointerEvent::Kind::Move,
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
            }
            break;
        case SDL_MOUSEWHEEL: {
            // The pointer position is asked for separately, so that the scroll can be aimed at
            // what lies under it. The precise deltas keep the fractions that smooth wheels and
            // touchpads send.
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            out.emplace_back(platform::ScrollEvent{{static_cast<float>(x), static_cast<float>(y)},
                                                   event.wheel.preciseX,
                                                   event.wheel.preciseY});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL reports touches as fractions of the window, so they are scaled by the output
            // size: 0.25 across an 800-pixel width gives 200.
            const platform::Point at{event.tfinger.x * size.width, event.tfinger.y * size.height};
            // The first finger down owns the pointer until it lifts. Further fingers match neither
            // branch and are dropped, so the app sees one unbroken Down, Move, Up sequence and a
            // second finger cannot make the pointer jump.
            if (event.type == SDL_FINGERDOWN && !activeFinger_) {
                activeFinger_ = event.tfinger.fingerId;
                out.emplace_back(PointerEvent{PointerEvent::Kind::Down, at});
            } else if (activeFinger_ && *activeFinger_ == event.tfinger.fingerId) {
                if (event.type == SDL_FINGERUP) {
                    activeFinger_.reset();
                    out.emplace_back(PointerEvent{PointerEvent::Kind::Up, at});
                } else {
                    out.emplace_back(PointerEvent{PointerEvent::Kind::Move, at});
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Checked as well as SDL's own text input state, so text still queued when the field
            // closes is discarded.
            if (keyboardOpen_) {
                out.emplace_back(TextInputEvent{TextInputEvent::Kind::Text, event.text.text});
            }
            break;
        case SDL_KEYDOWN:
            TranslateKey(event, out);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindow(event, out);
            break;
        case SDL_QUIT:
            // Only reported; the window stays open until its owner destroys it.
            out.emplace_back(WindowEvent{WindowEvent::Kind::Quit});
            break;
        default:
            break;
    }
}

void SdlWindow::TranslateKey(const SDL_Event& event, std::vector<platform::InputEvent>& out) const {
    if (!keyboardOpen_) {
        // Esc is the phone's back key; while a text field edits, it cancels the edit instead.
        if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
            out.emplace_back(WindowEvent{WindowEvent::Kind::Back});
        }
        return;
    }
    using Kind = TextInputEvent::Kind;
    // Only editing keys are handled; letters and digits fall to the default because their text
    // arrives as SDL_TEXTINPUT, and handling both would enter them twice. Repeats are let through,
    // so holding Backspace keeps deleting. Submit and Cancel leave the keyboard open: closing it
    // takes a call to Close.
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            out.emplace_back(TextInputEvent{Kind::Backspace, {}});
            break;
        case SDLK_DELETE:
            out.emplace_back(TextInputEvent{Kind::Delete, {}});
            break;
        case SDLK_LEFT:
            out.emplace_back(TextInputEvent{Kind::Left, {}});
            break;
        case SDLK_RIGHT:
            out.emplace_back(TextInputEvent{Kind::Right, {}});
            break;
        case SDLK_HOME:
            out.emplace_back(TextInputEvent{Kind::Home, {}});
            break;
        case SDLK_END:
            out.emplace_back(TextInputEvent{Kind::End, {}});
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out.emplace_back(TextInputEvent{Kind::Submit, {}});
            break;
        case SDLK_ESCAPE:
            out.emplace_back(TextInputEvent{Kind::Cancel, {}});
            break;
        default:
            break;
    }
}

void SdlWindow::TranslateWindow(const SDL_Event& event, std::vector<platform::InputEvent>& out) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.emplace_back(WindowEvent{WindowEvent::Kind::FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.emplace_back(WindowEvent{WindowEvent::Kind::FocusLost});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            out.emplace_back(WindowEvent{WindowEvent::Kind::Minimised});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Invalidated in addition to the event, whereas exposed and shown below only
            // invalidate, as they change nothing else the app is told about.
            renderer_->Invalidate();
            out.emplace_back(WindowEvent{WindowEvent::Kind::Restored});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            renderer_->Invalidate();
            break;
        // SDL sends this for size changes made by the user and by the program alike, while its
        // narrower resized event falls to the default, so a change is reported once. The size
        // comes from the renderer, the same measure that scales touches, not from the event.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            renderer_->Invalidate();
            const platform::Size size = renderer_->OutputSize();
            out.emplace_back(WindowEvent{WindowEvent::Kind::Resized, static_cast<int>(size.width),
                                         static_cast<int>(size.height)});
            break;
        }
        default:
            break;
    }
}

// A desktop keyboard needs neither the keyboard type nor the placeholder: the field shows both.
void SdlWindow::Open(const platform::KeyboardRequest& /*request*/) {
    // The flag and SDL's text input are switched together here and in Close; with only one of them
    // on, either no text would arrive or it would be dropped.
    keyboardOpen_ = true;
    SDL_StartTextInput();
}

void SdlWindow::Close() {
    keyboardOpen_ = false;
    SDL_StopTextInput();
}

}  // namespace backends::sdl
