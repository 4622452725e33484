/*
 * Checks that repeated failures of one kind are thinned out in the log: the first is written at
 * once, later ones are counted, and the count appears either through Flush or on the next line of
 * that kind. FailureSummary drives a FailureLog with a hand-moved clock and captures the text, and
 * RefusedRelays checks the same effect through a whole server.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>
#include <string>

#include "server/FailureLog.h"
#include "tests/server/GameFixture.h"

namespace zumbra::server::testing {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Resumes one character after each hit, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class FailureSummary : public ::testing::Test {
protected:
    // Prints the bare message without time or level, so whole lines can be compared.
    FailureSummary() { log->set_pattern("%v"); }
    std::string Lines() const { return out->str(); }

    ManualClock clock;
    std::shared_ptr<std::ostringstream> out = std::make_shared<std::ostringstream>();
    std::shared_ptr<spdlog::logger> log = std::make_shared<spdlog::logger>(
        "test", std::make_shared<spdlog::sinks::ostream_sink_mt>(*out));
    // Declared last because it is built from the clock and the logger, which have to exist first.
    FailureLog failures{clock, log, 10'000};
};

TEST_F(FailureSummary, OneLinePerKindAndIntervalAndTheRestAreCounted) {
    for (int i = 0; i < 50; ++i) {
        failures.Note(spdlog::level::err, "game request failed", "detail " + std::to_string(i));
        failures.Note(spdlog::level::info, "sign-in refused", "wrong");
    }
    EXPECT_EQ(Lines(), "game request failed: detail 0\nsign-in refused: wrong\n");
    // One millisecond short of the 10 s interval, so this Flush must add nothing.
    clock.AdvanceMs(9'999);
    failures.Flush();
    EXPECT_EQ(Count(Lines(), "\n"), 2u);
    clock.AdvanceMs(1);
    failures.Flush();
    // Of 50 notes one was written, which leaves 49.
    EXPECT_NE(Lines().find("game request failed: 49 more in the last 10 s"), std::string::npos);
    EXPECT_NE(Lines().find("sign-in refused: 49 more in the last 10 s"), std::string::npos);
    // Quiet since: the next failure is logged at once, with nothing left to count.
    clock.AdvanceMs(10'000);
    failures.Flush();
    clock.AdvanceMs(10'000);
    failures.Flush();
    failures.Note(spdlog::level::err, "game request failed", "again");
    // The three lines are detail 0, the summary of 49, and "again".
    EXPECT_EQ(Count(Lines(), "game request failed"), 3u);
    EXPECT_NE(Lines().find("game request failed: again\n"), std::string::npos);
}

TEST_F(FailureSummary, TheNextLineOfAKindCarriesWhatWasLeftUnsaid) {
    failures.Note(spdlog::level::warn, "request failed", "first");
    failures.Note(spdlog::level::warn, "request failed", "second");
    failures.Note(spdlog::level::warn, "request failed", "third");
    clock.AdvanceMs(10'000);
    failures.Note(spdlog::level::warn, "request failed", "fourth");
    // The first note was written at once; the second and third were held back, hence "2 more".
    EXPECT_NE(Lines().find("request failed: fourth (2 more since the last such line)"),
              std::string::npos);
}

class RefusedRelays : public GameFixture {};

TEST_F(RefusedRelays, AFloodOfRefusedMovesLeavesOneLogLine) {
    const std::string g = StartMatch();
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 100 ms move the clock by only 3 s in all.
        server.Clock().AdvanceMs(100);
        EXPECT_EQ(Move(g, b, CardName(i)).json["isDone"], false);
    }
    EXPECT_EQ(Count(server.Logs(), "relay refused by the match's replay"), 1u);
}

}  // namespace
}  // namespace zumbra::server::testing
