#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"

namespace backends::headless {

// One line of a script. The format, one step a line ('#' starts a comment line):
//   tap NAME | press NAME | release NAME    touch the active object NAME (one frame each); a tap
//                                           or press landing on another object is an error
//   type TEXT                               type into the focused text field (one frame)
//   back                                    the phone's back key (one frame)
//   wait N frames | wait S seconds          step frames
//   screenshot FILE                         save the last drawn frame as PNG
//   print NAME                              write the text of label NAME (or the caption of
//                                           button NAME) on its own line
// NAME is an object's name or a path of names, "PopupOptionMenu/SoundButton"
// (HeadlessRuntime::Find).
struct ScriptStep {
    enum class Kind { Tap, Press, Release, Type, Back, WaitFrames, WaitSeconds, Screenshot, Print };
    Kind kind = Kind::WaitFrames;
    int line = 0;
    std::string text;
    double amount = 0.0;
};

struct ScriptError {
    int line = 0;
    std::string reason;

    [[nodiscard]] std::string Message() const {
        return "line " + std::to_string(line) + ": " + reason;
    }
};

// Parses the whole script before anything runs, so a bad last line fails early.
[[nodiscard]] std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view text);

// Runs parsed steps over a HeadlessRuntime; stops at the first step that cannot be done.
class ScriptRunner {
public:
    // Saves the last drawn frame; returns an error message on failure.
    using Screenshot = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    ScriptRunner(HeadlessRuntime& runtime, std::ostream& out, Screenshot screenshot = {});

    [[nodiscard]] std::optional<ScriptError> Run(const std::vector<ScriptStep>& steps);

private:
    [[nodiscard]] std::optional<std::string> RunStep(const ScriptStep& step);

    HeadlessRuntime* runtime_;
    std::ostream* out_;
    Screenshot screenshot_;
};

}  // namespace backends::headless
