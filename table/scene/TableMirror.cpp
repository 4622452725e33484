/*
 * Carries the state of the rules' table over to the scene's objects and turns scene cards back
 * into rules cards. The functions keep no state of their own: they work on the handles passed in,
 * with a card's deck number as its slot in the card list. CardOf and PlaceOf resolve handles to
 * controllers, and nearly everything else goes through them and skips what comes back null, so a
 * partly built table is tolerated. Counters have to be mirrored before the score display is
 * refreshed.
 */
#include "table/scene/TableMirror.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "foundation/helpers/StaticValues.h"
#include "table/cards/CardController.h"
#include "table/cards/DirectCardController.h"
#include "table/cards/StackController.h"
#include "table/places/Place_Controller.h"
#include "table/rules/Scoring.h"

namespace Marrowgate::Controllers::TableMirror {

using zumbra::rules::Card;
using zumbra::rules::CardList;

Brontix::CardController* CardOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* card = object.Get();
    return card != nullptr ? card->GetComponent<Brontix::CardController>() : nullptr;
}

// Null for an index past the end, an empty handle or an object without the controller, so callers
// need a single test.
Place_Controller* PlaceOf(const Places& places, std::size_t index) {
    engine::GameObject* place = index < places.size() ? places[index].Get() : nullptr;
    return place != nullptr ? place->GetComponent<Place_Controller>() : nullptr;
}

// Objects without a controller or a rules card are left out, so the result can be shorter than the
// input and its indexes need not match.
CardList RulesCards(const Abstract::CardObjects& objects) {
    CardList list;
    list.reserve(objects.size());
    for (const auto& object : objects) {
        if (const Brontix::CardController* card = CardOf(object)) {
            if (const auto rules = card->RulesCard()) {
                list.push_back(*rules);
            }
        }
    }
    return list;
}

engine::Handle<engine::GameObject> ObjectOf(const Abstract::CardObjects& cards, Card card) {
    const auto slot = static_cast<std::size_t>(card.DeckNumber());
    return slot < cards.size() ? cards[slot] : engine::Handle<engine::GameObject>{};
}

// A card without an object still adds an empty handle, which keeps the appended objects in step
// with the list.
void AppendObjects(const Abstract::CardObjects& cards, std::span<const Card> list,
                   Abstract::CardObjects& objects) {
    for (const Card card : list) {
        objects.push_back(ObjectOf(cards, card));
    }
}

// Derives each card's identity from its slot, overwriting what the controller held: slot 37
// becomes category 3, value 8. Empty slots are skipped but still counted.
void SetCardValues(const Abstract::CardObjects& cards,
                   const Abstract::PlayerGameControllerRef& controller) {
    for (std::size_t k = 0; k < cards.size(); ++k) {
        Brontix::CardController* card = CardOf(cards[k]);
        if (card == nullptr) {
            continue;
        }
        card->Value = static_cast<int>(k % 10) + 1;
        card->Category = static_cast<int>(k / 10);
        card->playerGameController = controller;
        // Child 1 is the "Back" tab in BuildCard's child order; its own controller needs the same
        // game controller as the card.
        if (engine::GameObject* tab = card->Owner().Child(1)) {
            if (auto* direct = tab->GetComponent<Brontix::DirectCardController>()) {
                direct->playerGameController = controller;
            }
        }
    }
}

engine::Vector2 ReferenceCardSize(const engine::GameObject* exampleCard) {
    const auto* renderer =
        exampleCard != nullptr ? exampleCard->GetComponent<engine::SpriteRenderer>() : nullptr;
    const engine::Sprite* sprite = renderer != nullptr ? renderer->GetSprite() : nullptr;
    // The same size that the table builder falls back to, and never zero in width, which
    // SetCardScales divides by.
    return sprite != nullptr ? sprite->WorldSize() : engine::Vector2{1.5F, 2.3F};
}

engine::Vector2 PositionOf(const engine::GameObject* object) {
    if (object == nullptr) {
        return {};
    }
    const engine::Vector3 at = object->Transform().Position();
    return {at.x, at.y};
}

void SetCardScales(engine::Runtime& runtime, const Places& places,
                   const engine::GameObject* exampleCard, float aspectRatio) {
    const engine::Camera* camera = engine::Camera::Main(runtime);
    const engine::Screen& screen = runtime.Screen();
    // The height is a divisor below, so without a camera or a usable screen the places keep their
    // present scales.
    if (camera == nullptr || screen.Height() <= 0) {
        return;
    }
    const float visibleWidth = 2.0F * camera->OrthographicSize() /
                               static_cast<float>(screen.Height()) *
                               static_cast<float>(screen.Width());
    // Makes a card a quarter of the visible width before the per-place factor. With orthographic
    // size 5, a 1080 by 1920 screen and a card 1.5 wide, the visible width is 5.625 and the scale
    // 0.9375; an aspectRatio under 1.5 lowers it to 0.78125.
    float scale = visibleWidth * 0.25F / ReferenceCardSize(exampleCard).x;
    if (aspectRatio < 1.5F) {
        scale /= 1.2F;
        runtime.Log().Info("Minimize Scales");
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = PlaceOf(places, i)) {
            place->SetInitCardScale(scale *
                                    Marrowgate::Helpers::StaticValues::CardScaleFactor()[i]);
            place->SetIsSelectable(Marrowgate::Helpers::StaticValues::PlacesSelectable()[i]);
        }
    }
}

void ResizePlaces(const Places& places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (Place_Controller* place = PlaceOf(places, i)) {
            place->ResizeCards();
        }
    }
}

void ShowCaptureGlow(engine::GameObject* stack, bool glows) {
    if (auto* glow = stack != nullptr ? stack->GetComponent<Brontix::StackController>() : nullptr) {
        glow->ShowStackGlow(glows);
    }
}

// Resizes the cards first, then sets each pile's centre from a different anchor: the hand from the
// stack, the board from its own object, the opponent's hand from the reference card.
void SetPileCentres(engine::Runtime& runtime, const Places& places, const engine::GameObject* stack,
                    const engine::GameObject* exampleCard, float aspectRatio) {
    ResizePlaces(places);
    if (Place_Controller* hand = PlaceOf(places, PlayerPlace)) {
        const auto* picture =
            stack != nullptr ? stack->GetComponent<engine::SpriteRenderer>() : nullptr;
        // Shifts the hand left by half the stack picture's width; without a picture it stays
        // centred on 0.
        hand->SetCardsXMiddle(-0.5F * (picture != nullptr ? picture->Bounds().width : 0.0F));
        hand->SetCardsYMiddle(PositionOf(stack).y);
    }
    if (Place_Controller* board = PlaceOf(places, BoardPlace)) {
        board->SetCardsXMiddle(0.0F);
        float y = board->Owner().Transform().Position().y;
        if (aspectRatio < 1.5F) {
            y -= 0.2F;
            runtime.Log().Info("Custom position");
        }
        board->SetCardsYMiddle(y);
    }
    if (Place_Controller* enemy = PlaceOf(places, EnemyPlace)) {
        enemy->SetCardsXMiddle(-0.5F);
        enemy->SetCardsYMiddle(PositionOf(exampleCard).y);
    }
}

// Adds cards in pile order and only adds: a card that a place holds but the table no longer lists
// there is not taken out. The Holds test lets a repeated call pass without adding a card twice.
void PlaceTable(const Abstract::CardObjects& cards, const Places& places,
                const zumbra::rules::Table& table) {
    const std::array<const CardList*, 3> piles{&table.playerCards, &table.boardCards,
                                               &table.enemyCards};
    for (std::size_t i = 0; i < piles.size(); ++i) {
        Place_Controller* place = PlaceOf(places, i);
        for (const Card card : *piles[i]) {
            engine::GameObject* object = ObjectOf(cards, card).Get();
            if (place != nullptr && object != nullptr && !place->Holds(*object)) {
                place->AddCard(*object);
            }
        }
    }
}

void MirrorCounters(const Places& places, const zumbra::rules::Table& table) {
    if (Place_Controller* hand = PlaceOf(places, PlayerPlace)) {
        hand->SetCounters(table.playerScores);
    }
    if (Place_Controller* enemy = PlaceOf(places, EnemyPlace)) {
        enemy->SetCounters(table.enemyScores);
    }
}

// Works from the counters stored in the places, not from the rules' table, so MirrorCounters has
// to run first for new scores to show. The board has no part in this.
void RefreshScores(const Places& places) {
    for (std::size_t side : {PlayerPlace, EnemyPlace}) {
        if (Place_Controller* place = PlaceOf(places, side)) {
            place->UpdateScoreLabels();
            const zumbra::rules::ScoreHighlights lit =
                zumbra::rules::HighlightsOf(place->Counters());
            place->HighlightZumbraScore(lit.zumbra);
            place->HighlightSevenScore(lit.seven);
            place->HighlightCoinScore(lit.coin);
            place->HighlightCardsScore(lit.cards);
            place->HighlightCoinSevenScore(lit.coinSeven);
        }
    }
}

// Tries each place for every card, because a capture mixes one hand card with board cards and the
// list does not say which is which.
void RemoveFromPlaces(const Places& places, const Abstract::CardObjects& captured) {
    for (const auto& object : captured) {
        engine::GameObject* card = object.Get();
        if (card == nullptr) {
            continue;
        }
        for (std::size_t p = 0; p < places.size(); ++p) {
            if (Place_Controller* place = PlaceOf(places, p);
                place != nullptr && place->Holds(*card)) {
                place->RemoveCard(*card);
            }
        }
    }
}

// Raises the captured cards for drawing and leaves the hand card first in the selection. For board
// cards a and b around hand card h, (a, h, b) becomes (a, b, h) while the orders are given out,
// then (h, a, b). Without a hand card the order stays as it was.
void OrderCapture(Abstract::CardObjects& selection, const Place_Controller& hand,
                  bool restingFirst) {
    auto handCard = std::find_if(selection.begin(), selection.end(), [&hand](const auto& card) {
        return card.Get() != nullptr && hand.Holds(*card.Get());
    });
    const bool found = handCard != selection.end();
    if (found) {
        // Moves the hand card to the end so that it gets the highest raise, while the others keep
        // their relative order.
        std::rotate(handCard, handCard + 1, selection.end());
    }
    int k = 0;
    for (const auto& object : selection) {
        if (Brontix::CardController* card = CardOf(object)) {
            if (restingFirst) {
                // Starts the raise from the resting orders, so that an earlier change of the
                // orders does not carry over.
                card->SetDrawingOrders(Brontix::FaceUpOrders);
            }
            // The raises are 4, 9, 14 and so on. A card uses five drawing orders, so steps of five
            // keep the pictures of neighbouring cards from interleaving.
            card->RaiseDrawingOrders(4 + 5 * k);
            card->Select(false);
        }
        ++k;
    }
    if (!selection.empty() && found) {
        std::rotate(selection.begin(), selection.end() - 1, selection.end());
    }
}

}  // namespace Marrowgate::Controllers::TableMirror
