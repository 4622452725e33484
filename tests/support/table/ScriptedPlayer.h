#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Vector.h"

class Place_Controller;
namespace Marrowgate::Controllers {
class SinglePlayerGameController;
}
namespace Marrowgate::Abstract {
class IPlayerGameController;
}

namespace testsupport {

// What the scripted player reads off a table: its places, whether the player's turn is on and
// whether the finish shows. Each answers false (or nullptr) before the table is built.
struct TableView {
    std::function<Place_Controller*(std::size_t)> place;
    std::function<bool()> myTurn;
    std::function<bool()> finishShown;
};

// The player of the scene tests and benchmarks at the single-player, the online or the older
// table. It plays the move the computer's rules would pick for the player's hand, tapped as a
// person would through the real input routing: the cards and then the capture pile for a capture,
// or the card and its slid-out lay-down tab. Each move draws on a random source seeded by the
// move's number, so a seeded match repeats move for move.
class ScriptedPlayer {
public:
    // At the single-player or the online table of the "Game" scene.
    explicit ScriptedPlayer(backends::headless::HeadlessRuntime& runtime);
    ScriptedPlayer(backends::headless::HeadlessRuntime& runtime, TableView table)
        : runtime_(&runtime), table_(std::move(table)) {}
    // The "Game" scene's view reads through this player.
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // The table's controller; nothing before the "Game" scene is built.
    [[nodiscard]] Marrowgate::Controllers::SinglePlayerGameController* Table() const;
    // The controller running the table (single-player or online); nothing before the scene.
    [[nodiscard]] Marrowgate::Abstract::IPlayerGameController* Controller() const;
    [[nodiscard]] Place_Controller& Place(std::size_t index) const;

    // It is the player's turn and the hand takes touches.
    [[nodiscard]] bool ToMove() const;
    [[nodiscard]] bool FinishShown() const;
    // Steps until the player may move or the finish popup shows, at most `maxFrames`.
    bool WaitForTurn(int maxFrames = 5000);

    // A card by name, once it takes touches (a tab's slide switches them off meanwhile).
    bool TapCard(const std::string& name);
    // The capture pile, once it glows.
    bool TapStack();
    // The screen point of a world point.
    void TapWorld(engine::Vector2 world);

    // One move of the player's; false when a tap found nothing to touch.
    bool PlayOneMove();
    // Plays until the finish popup shows; false when it never did. `eachMove` runs before each
    // of the player's moves.
    bool PlayToTheEnd(const std::function<void()>& eachMove = {});

private:
    bool TapWhenTouchable(const std::string& name);

    backends::headless::HeadlessRuntime* runtime_;
    TableView table_;
    std::uint64_t moves_ = 1;
};

}  // namespace testsupport
