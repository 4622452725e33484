#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/rules/Card.h"

namespace Brontix {

// The drawing orders of a card's five pictures: face, child 0, back (the lay-down tab), the
// back's child 0, the selection overlay (child 2).
using CardDrawingOrders = std::array<int, 5>;

// Resting orders of a face-up card and of a card that shows its back (the opponent's hand).
inline constexpr CardDrawingOrders FaceUpOrders{4, 3, 2, 1, 0};
inline constexpr CardDrawingOrders FaceDownOrders{2, 3, 4, 1, 0};

// One playing card: its identity (Category 0..3, 1 is coins; Value 1..10), its touch input and
// its lay-down tab. The face renderer carries the card's hit box; child 1 (the back) is the tab,
// with a hit box of its own that is on only while the tab is out. Renderers and sprite names are
// scene data.
class CardController : public engine::Component {
public:
    // The glide factor of the lay-down tab.
    static constexpr int ANIMATION_SPEED = 30;
    // How far the tab slides out, in face heights, and when it counts as out.
    static constexpr float TabLift = 0.4F;
    static constexpr double TabMinimumSeconds = 0.05;
    static constexpr float TabCloseness = 0.01F;

    std::string spriteAtlas;
    std::string coreCardRendrerString;
    std::string NormalDarkCardString;
    engine::Handle<engine::SpriteRenderer> coreCardRenderer;
    engine::Handle<engine::SpriteRenderer> frontBlackCardRenderer;
    engine::Handle<engine::SpriteRenderer> backCardRenderer;
    engine::Handle<engine::SpriteRenderer> selectedCardRenderer;
    // Looked up in the sprite library when the card starts; null while unknown.
    const engine::Sprite* NormalDarkCard = nullptr;
    Marrowgate::Abstract::PlayerGameControllerRef playerGameController;
    int Value = 1;
    int Category = 0;

    // The rules' card of Category and Value, or none when they name no card.
    [[nodiscard]] std::optional<zumbra::rules::Card> RulesCard() const;

    // Shows or hides the selection overlay; in the dark theme the face is set to NormalDarkCard.
    void Select(bool isSelected);
    // The lay-down tab routine, for the caller to start on its own component. A retract (val
    // false) switches the tab's hit box off at once, in this call, so a tab that is being taken
    // back can no longer lay the card down; it also supersedes a slide of this tab still in
    // progress, which then ends without touching the tab or card input.
    [[nodiscard]] engine::Routine ShowDirectCard(bool val, bool afterDirectCardMove);
    // Face above or below the back (val true: the face shows). Kept for the older tables.
    void Turn(bool val);

    void SetSinglePlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);
    void SetMultiPlayerGame_Controller(Marrowgate::Abstract::PlayerGameControllerRef controller);

    // The five pictures' drawing orders (missing renderers are skipped).
    void SetDrawingOrders(const CardDrawingOrders& orders);
    [[nodiscard]] CardDrawingOrders DrawingOrders() const;
    // Raises all five orders by `amount`.
    void RaiseDrawingOrders(int amount);
    void SetSortingLayer(const std::string& layer);
    // Only the face's and the back's orders (what AddCard sets).
    void SetFaceAndBackOrders(int face, int back);
    // The tab's hit box (on the back).
    void SetTabHitBoxEnabled(bool enabled);
    [[nodiscard]] bool TabHitBoxEnabled() const;

protected:
    void Start() override;
    void Pressed() override;

private:
    static engine::Routine TabSteps(engine::Handle<CardController> self, bool val,
                                    bool afterDirectCardMove, std::uint64_t generation);
    void CallEnableCards(bool val) const;

    // Grows with every tab request; a slide that is no longer the latest request stops.
    std::uint64_t tabGeneration_ = 0;
};

}  // namespace Brontix
