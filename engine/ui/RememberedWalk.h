#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/Runtime.h"
#include "engine/SortingLayers.h"

namespace engine::ui {

// The last answer of a walk over the active scenes, kept in the runtime's registry
// (runtime.Get<RememberedWalk<Answer>>()) so it lives and dies with its scenes. It holds while
// neither the scenes' structure version nor the sorting layers' version moves.
template <class Answer>
class RememberedWalk {
public:
    // The remembered answer; null once either version moved since it was remembered.
    [[nodiscard]] const Answer* Find(Runtime& runtime) const {
        return answer_ && structure_ == runtime.Scenes().StructureVersion() &&
                       layers_ == runtime.Get<SortingLayers>().Version()
                   ? &*answer_
                   : nullptr;
    }

    const Answer& Remember(Runtime& runtime, Answer answer) {
        structure_ = runtime.Scenes().StructureVersion();
        layers_ = runtime.Get<SortingLayers>().Version();
        answer_ = std::move(answer);
        return *answer_;
    }

private:
    std::uint64_t structure_ = 0;
    std::uint64_t layers_ = 0;
    std::optional<Answer> answer_;
};

}  // namespace engine::ui
