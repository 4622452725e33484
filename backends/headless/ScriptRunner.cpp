/*
 * Turns script text into steps and plays them on a headless runtime. Parsing is a chain from the
 * script to lines to the wait amount, where each level returns either a value or a reason, and the
 * top level adds the line number. Running relies on the limits set while parsing, such as whole
 * frame counts that fit an int. Steps carry their line number along, so errors found while running
 * point into the script in the same way as parse errors.
 */
#include "backends/headless/ScriptRunner.h"

#include <charconv>
#include <cmath>

namespace backends::headless {
namespace {

// One wait lasts at most a day (of seconds, or of frames at 60 per second), so a typo cannot
// hang a run for ever.
constexpr double kMaxWaitSeconds = 24.0 * 60.0 * 60.0;
// Comes to 5,184,000 frames, well within an int, which the cast in RunStep depends on.
constexpr double kMaxWaitFrames = kMaxWaitSeconds * 60.0;

// Dropping '\r' lets scripts with Windows line ends parse the same. Text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "10x" fails. from_chars also accepts "inf" and "nan",
    // which the finite test turns away.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::variant<ScriptStep, std::string> ParseWait(std::string_view rest) {
    const auto space = rest.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return std::string("wait needs an amount and a unit: \"wait 10 frames\"");
    }
    const auto amount = Number(rest.substr(0, space));
    const std::string_view unit = Trim(rest.substr(space));
    if (!amount || *amount < 0.0) {
        return "\"" + std::string(rest.substr(0, space)) + "\" is not an amount to wait";
    }
    ScriptStep step;
    step.amount = *amount;
    if (unit == "frames" || unit == "frame") {
        // Tests the value, not the spelling: "1e2 frames" is 100 and passes, "2.5 frames" does
        // not.
        if (std::floor(*amount) != *amount || *amount > kMaxWaitFrames) {
            return std::string("frames are a whole number up to a day's worth");
        }
        step.kind = ScriptStep::Kind::WaitFrames;
    } else if (unit == "seconds" || unit == "second") {
        if (*amount > kMaxWaitSeconds) {
            return std::string("a wait lasts at most a day");
        }
        step.kind = ScriptStep::Kind::WaitSeconds;
    } else {
        return "unknown unit \"" + std::string(unit) + "\" (frames or seconds)";
    }
    return step;
}

// Takes a trimmed line that is not empty. The argument keeps its inner blanks but loses the outer
// ones: "type  hello world" yields "hello world".
std::variant<ScriptStep, std::string> ParseLine(std::string_view line) {
    const auto space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    if (verb == "wait") {
        return ParseWait(rest);
    }
    if (verb == "back") {
        if (!rest.empty()) {
            return std::string("back takes no argument");
        }
        ScriptStep step;
        step.kind = ScriptStep::Kind::Back;
        return step;
    }
    struct Named {
        std::string_view verb;
        ScriptStep::Kind kind;
    };
    // The verbs that take the rest of the line as one text argument. A new kind added here also
    // needs its case in RunStep.
    static constexpr Named kNamed[] = {
        {"tap", ScriptStep::Kind::Tap},
        {"press", ScriptStep::Kind::Press},
        {"release", ScriptStep::Kind::Release},
        {"type", ScriptStep::Kind::Type},
        {"screenshot", ScriptStep::Kind::Screenshot},
        {"print", ScriptStep::Kind::Print},
    };
    for (const auto& named : kNamed) {
        if (verb == named.verb) {
            if (rest.empty()) {
                return std::string(verb) + " needs an argument";
            }
            ScriptStep step;
            step.kind = named.kind;
            step.text = std::string(rest);
            return step;
        }
    }
    return "unknown step \"" + std::string(verb) + "\"";
}

}  // namespace

// An empty script, or one of comments alone, gives an empty list rather than an error.
std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    int number = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        // A last line without a newline is still parsed, and the empty text set here then ends the
        // loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so the numbers match those of an
        // editor.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto parsed = ParseLine(line);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            return ScriptError{number, *reason};
        }
        auto step = std::get<ScriptStep>(std::move(parsed));
        step.line = number;
        steps.push_back(std::move(step));
    }
    return steps;
}

// Keeps pointers to the runtime and the stream, so both must outlive the runner.
ScriptRunner::ScriptRunner(HeadlessRuntime& runtime, std::ostream& out, Screenshot screenshot)
    : runtime_(&runtime), out_(&out), screenshot_(std::move(screenshot)) {}

std::optional<ScriptError> ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
    for (const auto& step : steps) {
        // Tested before each step, so a script whose last step quits the app succeeds, while a
        // step after that fails with its own line.
        if (!runtime_->Runtime().Running()) {
            return ScriptError{step.line, "the app has quit"};
        }
        if (auto reason = RunStep(step)) {
            return ScriptError{step.line, *reason};
        }
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::RunStep(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // Starts out ok. Only the touch and typing cases assign it, so the others reach the check at
    // the end as a success unless they return earlier.
    InputResult result;
    switch (step.kind) {
        case Kind::Tap:
            result = runtime_->Tap(step.text);
            break;
        case Kind::Press:
            result = runtime_->Press(step.text);
            break;
        case Kind::Release:
            result = runtime_->Release(step.text);
            break;
        case Kind::Type:
            result = runtime_->TypeText(step.text);
            break;
        case Kind::Back:
            runtime_->PressBack();
            break;
        case Kind::WaitFrames:
            runtime_->Step(static_cast<int>(step.amount));
            break;
        case Kind::WaitSeconds:
            // StepSeconds runs at least one frame, so zero is kept from it: "wait 0 seconds" steps
            // none, just like "wait 0 frames".
            if (step.amount > 0.0) {
                runtime_->StepSeconds(step.amount);
            }
            break;
        case Kind::Screenshot:
            // Calling an empty std::function would throw, so a missing callback becomes an
            // ordinary script error.
            if (!screenshot_) {
                return "screenshots need the drawing backend, which this build lacks";
            }
            // The callback already answers in this method's form: a message on failure, nothing on
            // success.
            return screenshot_(step.text);
        case Kind::Print: {
            auto text = runtime_->LabelText(step.text);
            if (!text) {
                return "no active label named \"" + step.text + "\"";
            }
            *out_ << *text << '\n';
            break;
        }
    }
    if (!result) {
        return result.error;
    }
    return std::nullopt;
}

}  // namespace backends::headless
