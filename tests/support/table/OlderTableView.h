#pragma once

#include <cstddef>

#include "table/older/FinishFormController.h"
#include "tests/support/table/ScriptedPlayer.h"

namespace testsupport {

// The scripted player's view of either older table, read through a fixture's Table() and
// Place(index).
template <class Fixture>
TableView OlderTableView(Fixture& fixture) {
    return {.place = [&fixture](std::size_t index) { return &fixture.Place(index); },
            .myTurn = [&fixture] { return fixture.Table().myTurn; },
            .finishShown =
                [&fixture] {
                    const auto* form = fixture.Table().finishForm_Controller.Get();
                    return form != nullptr && form->IsShown();
                }};
}

}  // namespace testsupport
