#pragma once

#include <vector>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"

namespace menutest {

// Keeps a copy of every raise of one event class while it lives, with what `probe` read at the
// moment of each raise (for "written before raised" checks).
template <class Event>
class EventRecorder {
public:
    explicit EventRecorder(engine::Runtime& runtime)
        : bus_(runtime.Get<Marrowgate::EventManagement::EventManager>()) {
        bus_.AddListener(Marrowgate::EventManagement::Listener<&EventRecorder::Handler>(this));
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    ~EventRecorder() {
        bus_.RemoveListener(Marrowgate::EventManagement::Listener<&EventRecorder::Handler>(this));
    }
    void Handler(const Event& event) {
        events.push_back(event);
        if (probe) {
            probed.push_back(probe());
        }
    }

    std::vector<Event> events;
    std::function<std::string()> probe;
    std::vector<std::string> probed;

private:
    Marrowgate::EventManagement::EventManager& bus_;
};

}  // namespace menutest
