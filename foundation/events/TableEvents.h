#pragma once

#include <string>
#include <utility>

#include "foundation/bus/GameEvent.h"

// The table scene's banners and finish form.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// Texts and placement of the announcement popup.
class AnnouncementBannerEvent : public GameEvent {
public:
    AnnouncementBannerEvent(std::string gameLabel, std::string roundLabel, float enemyAreaHeight,
                            float playerAreaHeight, float safeAreaPositionY)
        : GameLabel(std::move(gameLabel)),
          RoundLabel(std::move(roundLabel)),
          EnemyAreaHeight(enemyAreaHeight),
          PlayerAreaHeight(playerAreaHeight),
          SafeAreaPositionY(safeAreaPositionY) {}

    std::string GameLabel;
    std::string RoundLabel;
    float EnemyAreaHeight;
    float PlayerAreaHeight;
    float SafeAreaPositionY;
};

// Placement of the sweep banner popup.
class ZumbraBannerEvent : public GameEvent {
public:
    ZumbraBannerEvent(float enemyAreaHeight, float playerAreaHeight, float safeAreaPositionY)
        : EnemyAreaHeight(enemyAreaHeight),
          PlayerAreaHeight(playerAreaHeight),
          SafeAreaPositionY(safeAreaPositionY) {}

    float EnemyAreaHeight;
    float PlayerAreaHeight;
    float SafeAreaPositionY;
};

// The finish form's back button was pressed.
class BackButtonClickedEvent : public GameEvent {};

// The finish form's rematch button was pressed.
class RematchButtonClickedEvent : public GameEvent {};

// A match ended: fill and place the finish form (PopupPosition is read by no listener).
class SetFinishFormEvent : public GameEvent {
public:
    SetFinishFormEvent(std::string enemyName, std::string points, float popupPosition, bool isWin,
                       float enemyAreaHeight, float playerAreaHeight, float safeAreaPositionY)
        : EnemyName(std::move(enemyName)),
          Points(std::move(points)),
          PopupPosition(popupPosition),
          IsWin(isWin),
          EnemyAreaHeight(enemyAreaHeight),
          PlayerAreaHeight(playerAreaHeight),
          SafeAreaPositionY(safeAreaPositionY) {}

    std::string EnemyName;
    std::string Points;
    float PopupPosition;
    bool IsWin;
    float EnemyAreaHeight;
    float PlayerAreaHeight;
    float SafeAreaPositionY;
};

}  // namespace Marrowgate::EventManagement::GameEvents
