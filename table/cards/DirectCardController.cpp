/*
 * Turns a release on the lay-down tab into a DirectCardClicked call for the parent card; without a
 * parent or a table controller the release does nothing, so the controller must be set before the
 * tab is used.
 */
#include "table/cards/DirectCardController.h"

#include "engine/GameObject.h"

namespace Brontix {

void DirectCardController::SetSinglePlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

void DirectCardController::SetMultiPlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

void DirectCardController::Released() {
    engine::GameObject* card = Owner().Parent();
    auto* controller = playerGameController.Get();
    if (card != nullptr && controller != nullptr) {
        controller->DirectCardClicked(*card);
    }
}

}  // namespace Brontix
