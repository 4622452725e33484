/*
 * Shared helpers for the engine tests: a component that turns the hooks it receives into journal
 * text, and a runtime that advances by equal frames. A test attaches one or more recorders to the
 * same journal, steps the runtime, and compares the entries, whose order shows the order of the
 * hooks across objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Writes every hook it receives into a shared journal as "<label>.<hook>".
class Recorder : public engine::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    // Public so that tests can mix their own entries, such as a posted callback, into the same
    // sequence as the hooks.
    void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

protected:
    void Wake() override { Note("Wake"); }
    void BecameActive() override { Note("BecameActive"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) {
            Note("Update");
        }
    }
    void BecameInactive() override { Note("BecameInactive"); }
    void Destroyed() override { Note("Destroyed"); }
    void Pressed() override { Note("Pressed"); }
    void Released() override { Note("Released"); }
    void ApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void ApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void ApplicationQuit() override { Note("Quit"); }

public:
    // Turn this off where several steps would otherwise fill the journal with update entries.
    bool recordUpdates = true;

private:
    // Shared ownership keeps the journal valid for hooks that run during runtime teardown, after a
    // test's own pointer has gone.
    std::shared_ptr<Journal> journal_;
    std::string label_;
};

// One runtime stepped at a fixed frame time, the way the headless backend steps it.
class Frames {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // The fixed default seed makes runs repeatable, and the runtime is made current before any
    // test code asks for the current one.
    explicit Frames(std::uint64_t seed = 7) : runtime(seed) { runtime.MakeCurrent(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }

    engine::Runtime runtime;
};

}  // namespace enginetest
