/*
 * Runs one card on the table: it passes touches to the table controller, sets the card's pictures,
 * orders and layer, and slides the lay-down tab in and out. The picture calls take effect at once,
 * while the tab works over several frames. ShowDirectCard numbers each request in tabGeneration_,
 * and TabSteps compares that number after every wait, so only the latest request moves the tab.
 * While it works, TabSteps closes card input through the table controller; a completed request
 * opens it again unless afterDirectCardMove is set.
 */
#include "table/cards/CardController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "engine/SpriteLibrary.h"
#include "foundation/ads/AdPanelCounter.h"
#include "foundation/helpers/StaticValues.h"

namespace Brontix {

namespace {

// Read anew at each call, so a theme change is picked up by the next Start or Select. Without a
// StaticValues instance the theme counts as not dark.
bool DarkTheme() {
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    return values != nullptr && values->themeFlag;
}

bool AdvertCountdownShown() {
    const AdPanelCounter* counter = AdPanelCounter::Instance();
    return counter != nullptr && counter->isCounterShown;
}

}  // namespace

std::optional<zumbra::rules::Card> CardController::RulesCard() const {
    return zumbra::rules::Card::FromCategoryValue(Category, Value);
}

void CardController::Start() {
    const auto& library = GetRuntime().Get<engine::SpriteLibrary>();
    // Looked up in either theme, so that Select has the picture if the theme turns dark after the
    // card has started.
    NormalDarkCard = library.Find(NormalDarkCardString);
    if (engine::SpriteRenderer* face = coreCardRenderer.Get()) {
        face->SetSprite(DarkTheme() ? NormalDarkCard : library.Find(coreCardRendrerString));
    }
}

void CardController::Pressed() {
    // A press while the countdown panel shows is swallowed, so no card can be selected meanwhile.
    if (AdvertCountdownShown()) {
        return;
    }
    if (auto* controller = playerGameController.Get()) {
        controller->SelectCard(Owner());
    }
}

void CardController::Select(bool isSelected) {
    if (engine::SpriteRenderer* overlay = selectedCardRenderer.Get()) {
        overlay->SetEnabled(isSelected);
    }
    // NormalDarkCard is known once the card started; before that the face keeps its picture.
    if (DarkTheme() && NormalDarkCard != nullptr) {
        if (engine::SpriteRenderer* face = coreCardRenderer.Get()) {
            face->SetSprite(NormalDarkCard);
        }
    }
}

// The middle picture keeps its order and the other two are placed around it: with the middle at 3,
// true gives face 4 and back 2, false gives face 2 and back 4. All three must exist, otherwise
// nothing changes.
void CardController::Turn(bool val) {
    engine::SpriteRenderer* face = coreCardRenderer.Get();
    engine::SpriteRenderer* back = backCardRenderer.Get();
    engine::SpriteRenderer* middle = frontBlackCardRenderer.Get();
    if (face == nullptr || back == nullptr || middle == nullptr) {
        return;
    }
    const int order = middle->SortingOrder();
    face->SetSortingOrder(val ? order + 1 : order - 1);
    back->SetSortingOrder(val ? order - 1 : order + 1);
}

void CardController::SetSinglePlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

void CardController::SetMultiPlayerGame_Controller(
    Marrowgate::Abstract::PlayerGameControllerRef controller) {
    playerGameController = controller;
}

namespace {

engine::SpriteRenderer* BackChild(const engine::Handle<engine::SpriteRenderer>& back) {
    engine::SpriteRenderer* renderer = back.Get();
    if (renderer == nullptr) {
        return nullptr;
    }
    engine::GameObject* child = renderer->Owner().Child(0);
    return child != nullptr ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void CardController::SetDrawingOrders(const CardDrawingOrders& orders) {
    // The slots follow the order of CardDrawingOrders, and DrawingOrders lists the same five. A
    // change in one needs the same change in the other, or RaiseDrawingOrders would write orders
    // to the wrong pictures.
    engine::SpriteRenderer* parts[] = {coreCardRenderer.Get(), frontBlackCardRenderer.Get(),
                                       backCardRenderer.Get(), BackChild(backCardRenderer),
                                       selectedCardRenderer.Get()};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (parts[i] != nullptr) {
            parts[i]->SetSortingOrder(orders[i]);
        }
    }
}

CardDrawingOrders CardController::DrawingOrders() const {
    const engine::SpriteRenderer* parts[] = {coreCardRenderer.Get(), frontBlackCardRenderer.Get(),
                                             backCardRenderer.Get(), BackChild(backCardRenderer),
                                             selectedCardRenderer.Get()};
    CardDrawingOrders orders{};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // A missing picture reads as 0; RaiseDrawingOrders never writes that value anywhere, since
        // SetDrawingOrders skips the same slot.
        orders[i] = parts[i] != nullptr ? parts[i]->SortingOrder() : 0;
    }
    return orders;
}

void CardController::RaiseDrawingOrders(int amount) {
    CardDrawingOrders orders = DrawingOrders();
    for (int& order : orders) {
        order += amount;
    }
    SetDrawingOrders(orders);
}

void CardController::SetSortingLayer(const std::string& layer) {
    engine::SpriteRenderer* parts[] = {coreCardRenderer.Get(), frontBlackCardRenderer.Get(),
                                       backCardRenderer.Get(), BackChild(backCardRenderer),
                                       selectedCardRenderer.Get()};
    for (engine::SpriteRenderer* part : parts) {
        if (part != nullptr) {
            part->SetSortingLayer(layer);
        }
    }
}

void CardController::SetFaceAndBackOrders(int face, int back) {
    if (engine::SpriteRenderer* renderer = coreCardRenderer.Get()) {
        renderer->SetSortingOrder(face);
    }
    if (engine::SpriteRenderer* renderer = backCardRenderer.Get()) {
        renderer->SetSortingOrder(back);
    }
}

void CardController::SetTabHitBoxEnabled(bool enabled) {
    if (engine::SpriteRenderer* back = backCardRenderer.Get()) {
        if (auto* box = back->Owner().GetComponent<engine::HitBox>()) {
            box->SetEnabled(enabled);
        }
    }
}

bool CardController::TabHitBoxEnabled() const {
    if (const engine::SpriteRenderer* back = backCardRenderer.Get()) {
        if (const auto* box = back->Owner().GetComponent<engine::HitBox>()) {
            return box->Enabled();
        }
    }
    return false;
}

void CardController::CallEnableCards(bool val) const {
    if (auto* controller = playerGameController.Get()) {
        controller->EnableCards(val);
    }
}

engine::Routine CardController::ShowDirectCard(bool val, bool afterDirectCardMove) {
    // Counted in the call itself, not in the routine, so an earlier slide is out of date from this
    // moment.
    ++tabGeneration_;
    if (!val) {
        SetTabHitBoxEnabled(false);
    }
    return TabSteps(engine::Handle<CardController>(this), val, afterDirectCardMove, tabGeneration_);
}

engine::Routine CardController::TabSteps(engine::Handle<CardController> self, bool val,
                                         bool afterDirectCardMove, std::uint64_t generation) {
    // The card as it stands after a wait: none once it is gone or a later request took over.
    auto current = [&self, generation]() -> CardController* {
        CardController* card = self.Get();
        return card != nullptr && card->tabGeneration_ == generation ? card : nullptr;
    };
    // The wait lets requests of one frame settle: if a show gets number 5 and a retract number 6,
    // the show finds 6 here and ends before touching card input.
    co_await engine::NextFrame();
    CardController* card = current();
    if (card == nullptr) {
        co_return;
    }
    card->CallEnableCards(false);
    engine::SpriteRenderer* back = card->backCardRenderer.Get();
    // A retract does not glide; the tab jumps back to the card's origin.
    if (!val) {
        if (back != nullptr) {
            back->Owner().Transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
        }
        card->SetTabHitBoxEnabled(false);
        if (!afterDirectCardMove) {
            card->CallEnableCards(true);
        }
        co_return;
    }
    // The tab is a child of the card and glides in the card's own units: cards are scaled flat
    // (depth 0), which leaves no inverse to take a world position back through, and without
    // rotation a glide in local units is the same glide in world units. The target is
    // 0.4 face heights above the card, the closeness test in world units.
    const engine::SpriteRenderer* face = card->coreCardRenderer.Get();
    const engine::Sprite* faceSprite = face != nullptr ? face->GetSprite() : nullptr;
    // A face 2.5 units high gives a lift of 1.0. Without a face picture the lift is 0 and the tab
    // ends at the card's origin.
    const float lift = faceSprite != nullptr ? TabLift * faceSprite->WorldSize().y : 0.0F;
    const engine::Vector3 target{0.0F, lift, 0.0F};
    double elapsed = 0.0;
    for (bool out = false; !out;) {
        if (back == nullptr) {
            co_return;
        }
        const double dt = card->GetRuntime().Time().DeltaTime();
        // Each frame closes this share of the remaining gap: 0.02 s gives 0.6 and leaves 40
        // percent, while frames longer than 1/30 s are clamped to 1 so the tab cannot overshoot.
        const float factor = static_cast<float>(std::clamp(dt * ANIMATION_SPEED, 0.0, 1.0));
        engine::Transform& tab = back->Owner().Transform();
        const engine::Vector3 p = tab.LocalPosition();
        tab.SetLocalPosition(
            {p.x + (target.x - p.x) * factor, p.y + (target.y - p.y) * factor, 0.0F});
        const float worldScale = std::fabs(card->Owner().Transform().LossyScale().y);
        const float worldGap = std::fabs(tab.LocalPosition().y - target.y) * worldScale;
        // Both tests must pass. With frames of 0.02 s, elapsed is 0, 0.02, 0.04 and then 0.06, so
        // the fourth pass is the first that can finish; the tab is then set exactly on the target.
        if (elapsed > TabMinimumSeconds && worldGap < TabCloseness) {
            tab.SetLocalPosition(target);
            out = true;
        }
        elapsed += dt;
        co_await engine::NextFrame();
        // Raw pointers may dangle after a wait, so the card and its back are fetched again.
        card = current();
        if (card == nullptr) {
            co_return;
        }
        back = card->backCardRenderer.Get();
    }
    card->SetTabHitBoxEnabled(true);
    if (!afterDirectCardMove) {
        card->CallEnableCards(true);
    }
}

}  // namespace Brontix
