/*
 * Checks what one runtime step does with input from outside the game objects: callbacks queued by
 * another thread, platform polls and window events. Each step test builds a Frames, posts or
 * registers something, steps, and then reads the shared journal or the runtime's state. The log
 * sink test at the end needs no runtime and drives the sink directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/GameObject.h"
#include "engine/LogSink.h"
#include "engine/Runtime.h"
#include "tests/engine/Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

TEST(PlatformStep, CallbacksPostedFromAnotherThreadRunAfterStartAndBeforeUpdate) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    auto& recorder = frames.runtime.Scenes().CreateObject("A").AddComponent<Recorder>(journal, "A");
    // Adding the component to an active object has already recorded its wake-up hooks, so clearing
    // leaves only what the step itself adds.
    journal->clear();
    std::thread worker([&] { frames.runtime.MainQueue().Post([&] { recorder.Note("posted"); }); });
    // The join guarantees that the callback is queued before the step and that no second thread is
    // still running when the journal is written.
    worker.join();
    frames.runtime.AddPlatformPoll([&] { recorder.Note("polled"); });
    frames.Step();
    EXPECT_THAT(*journal, ElementsAre("A.Start", "A.posted", "A.polled", "A.Focus", "A.Update"));
}

TEST(PlatformStep, WindowQuitEndsTheFrameAndTheRuntime) {
    Frames frames;
    auto journal = std::make_shared<Journal>();
    frames.runtime.Scenes().CreateObject("A").AddComponent<Recorder>(journal, "A");
    frames.Step();
    journal->clear();
    frames.runtime.Post(platform::WindowEvent{platform::WindowEvent::Kind::Quit});
    frames.Step();
    EXPECT_THAT(*journal, ElementsAre("A.Quit", "A.BecameInactive", "A.Destroyed"));
    EXPECT_FALSE(frames.runtime.Running());
    // A step after the quit must run no hooks, so the journal stays at its three entries.
    frames.Step();
    EXPECT_EQ(journal->size(), 3U);
}

TEST(PlatformStep, ResizeChangesTheScreenSize) {
    Frames frames;
    frames.runtime.Post(platform::WindowEvent{platform::WindowEvent::Kind::Resized, 540, 960});
    frames.Step();
    EXPECT_EQ(frames.runtime.Screen().Width(), 540);
    EXPECT_EQ(frames.runtime.Screen().Height(), 960);
}

TEST(LogSink, KeepsLinesAtOrAboveItsLevelUpToItsCapacity) {
    engine::LogSink log;
    log.SetMinLevel(engine::LogLevel::Info);
    log.SetCapacity(2);
    log.Debug("dropped");
    log.Info("Instance: Coordinator");
    log.Warning("slow frame");
    log.Error("no font");
    ASSERT_EQ(log.Lines().size(), 2U);
    // With room for two lines, storing the error pushed out the oldest one, the info line.
    EXPECT_EQ(log.Lines().front().text, "slow frame");
    EXPECT_TRUE(log.Contains("font", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("slow", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("dropped"));
    EXPECT_EQ(log.Count("no font"), 1U);
}

}  // namespace
}  // namespace enginetest
