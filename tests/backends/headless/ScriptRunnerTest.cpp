/*
 * Tests text scripts in two stages. ParseScript turns the text into a list of steps, or into one
 * error with its line and reason, and ScriptRunner then carries the steps out on a headless
 * runtime, printing to a stream and handing screenshots to a callback. Because steps remember
 * their source line, a failure while running can be reported by line just as a parse error can.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/ScriptRunner.h"
#include "tests/backends/headless/Fixtures.h"

namespace headlesstest {
namespace {

using backends::headless::HeadlessRuntime;
using backends::headless::ParseScript;
using backends::headless::ScriptError;
using backends::headless::ScriptRunner;
using backends::headless::ScriptStep;

TEST(Script, ParsesEveryKindOfStepAndSkipsCommentsAndBlankLines) {
    const auto parsed = ParseScript(
        "# a match\n\n  tap Card 7  \npress Deck\nrelease Deck\ntype Ana Lopez\n"
        "wait 10 frames\nwait 1 frame\nwait 1.5 seconds\nscreenshot out/menu.png\nprint Score\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(parsed));
    const auto& steps = std::get<std::vector<ScriptStep>>(parsed);
    ASSERT_EQ(steps.size(), 9U);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(steps[0].text, "Card 7");
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[3].text, "Ana Lopez");
    EXPECT_EQ(steps[4].kind, ScriptStep::Kind::WaitFrames);
    EXPECT_EQ(steps[4].amount, 10.0);
    EXPECT_EQ(steps[6].kind, ScriptStep::Kind::WaitSeconds);
    EXPECT_EQ(steps[6].amount, 1.5);
    EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Print);
}

TEST(Script, ABadLineIsNamedWithItsReasonBeforeAnythingRuns) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    // Reasons are matched as substrings. A bad line after a good one still fails the whole script,
    // as in the second case, and the spaces after "print" in the last case do not count as an
    // argument. 999999999 seconds is far beyond the 86400 of a day.
    const Case cases[] = {
        {"jump Card", 1, "unknown step \"jump\""},
        {"tap Card\ntap", 2, "tap needs an argument"},
        {"wait", 1, "wait needs an amount and a unit"},
        {"wait ten frames", 1, "\"ten\" is not an amount to wait"},
        {"wait -1 frames", 1, "\"-1\" is not an amount to wait"},
        {"wait 1.5 frames", 1, "whole number"},
        {"wait 3 hours", 1, "unknown unit \"hours\""},
        {"wait 999999999 seconds", 1, "at most a day"},
        {"\n\n  print  ", 3, "print needs an argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto parsed = ParseScript(c.script);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
        const auto& error = std::get<ScriptError>(parsed);
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

// For scripts known to be valid: std::get throws std::bad_variant_access if parsing gave an error,
// which fails the calling test.
std::vector<ScriptStep> Steps(const char* script) {
    return std::get<std::vector<ScriptStep>>(ParseScript(script));
}

TEST(Script, RunsTapsWaitsAndPrintsOverTheHeadlessRuntime) {
    HeadlessRuntime runtime;
    auto& card = AddCard(runtime);
    auto& ui = static_cast<FakeUi&>(runtime->Set<engine::UiLayer>(std::make_unique<FakeUi>()));
    ui.labels["Score"] = "Points: 2";
    runtime->Scenes().CreateObject("Score");
    std::ostringstream out;
    ScriptRunner runner(runtime, out);
    const auto error = runner.Run(Steps("tap Card\nwait 5 frames\ntap Card\nprint Score\n"));
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(card.taps, 2);
    EXPECT_EQ(out.str(), "Points: 2\n");
    // A tap takes one frame and a print none: 1 + 5 + 1 = 7.
    EXPECT_EQ(runtime.FramesStepped(), 7U);
}

TEST(Script, AStepThatCannotBeDoneStopsTheRunWithItsLine) {
    HeadlessRuntime runtime;
    AddCard(runtime);
    std::ostringstream out;
    ScriptRunner runner(runtime, out);
    const auto steps = Steps("tap Card\n# then\ntap Ghost\ntap Card\n");
    const auto error = runner.Run(steps);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "line 3: no active object named \"Ghost\"");
    // This runner was given no screenshot callback, so the step is refused with a reason. The same
    // runner can be used again after a failed run.
    const auto shot = runner.Run(Steps("screenshot a.png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_NE(shot->reason.find("drawing backend"), std::string::npos);
    // The Card object exists, but no UI layer is installed to supply a label for it.
    const auto label = runner.Run(Steps("print Card"));
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(label->reason, "no active label named \"Card\"");
}

TEST(Script, ScreenshotStepsGoToTheDrawingSide) {
    HeadlessRuntime runtime;
    std::ostringstream out;
    std::vector<std::string> saved;
    ScriptRunner runner(runtime, out, [&](const std::filesystem::path& file) {
        saved.push_back(file.string());
        // An empty optional means the picture was saved, and the run goes on.
        return std::optional<std::string>();
    });
    EXPECT_EQ(runner.Run(Steps("wait 1 frame\nscreenshot shots/menu.png")), std::nullopt);
    EXPECT_THAT(saved, ::testing::ElementsAre("shots/menu.png"));
}

}  // namespace
}  // namespace headlesstest
