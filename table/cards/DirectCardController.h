#pragma once

#include "engine/Component.h"
#include "table/abstract/IPlayerGameController.h"

namespace Brontix {

// The lay-down tab on child 1 of every card: releasing a press that its hit box took lays the
// card (the tab's parent) down through the table controller.
class DirectCardController : public engine::Component {
public:
    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;

    void SetSinglePlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void SetMultiPlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);

protected:
    void Released() override;
};

}  // namespace Brontix
