/*
 * Keeps the cards that take touches in step with the table's places, starting each time from all
 * cards off, so a card that has left the hand and the board does not stay touchable.
 */
#include "table/cards/CardInput.h"

#include "engine/HitBox.h"
#include "table/places/Place_Controller.h"

namespace Marrowgate::Controllers {

namespace {

void SetHitBox(const engine::Handle<engine::GameObject>& card, bool enabled) {
    if (engine::GameObject* object = card.Get()) {
        if (auto* box = object->GetComponent<engine::HitBox>()) {
            box->SetEnabled(enabled);
        }
    }
}

}  // namespace

void CardInput::SetCards(std::span<const engine::Handle<engine::GameObject>> cards) {
    cards_.assign(cards.begin(), cards.end());
}

void CardInput::SetPlaces(const std::array<engine::Handle<Place_Controller>, 3>& places) {
    places_ = places;
}

void CardInput::BeginMove() {
    moveInFlight_ = true;
    EnableCards(false);
}

void CardInput::EnableCards(bool val) {
    for (const auto& card : cards_) {
        SetHitBox(card, false);
    }
    // The guard stands after the switch-off, so even a refused request to open input leaves every
    // card closed.
    if (!val || moveInFlight_) {
        return;
    }
    for (std::size_t place = 0; place < 2; ++place) {
        if (const Place_Controller* controller = places_[place].Get()) {
            for (const auto& card : controller->Cards()) {
                SetHitBox(card, true);
            }
        }
    }
}

}  // namespace Marrowgate::Controllers
