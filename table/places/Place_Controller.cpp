/*
 * Keeps a pile of card handles, works out from its size how large the cards are and where they
 * lie, and carries the place's score counters and their display. AddCard and RemoveCard may change
 * cardScale_; getCardsPositions and ResizeCards read it, so they belong after the pile change.
 * Scoring copies the counters out with Counters(), lets the rules core alter the copy and writes
 * it back with SetCounters(); the labels show the result only once UpdateScoreLabels runs. Handles
 * can come up empty, so they are checked before use.
 */
#include "table/places/Place_Controller.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "table/cards/CardController.h"

namespace {

using Brontix::CardController;

// Null both for an empty handle and for an object without a CardController, so callers need a
// single check.
CardController* ControllerOf(const engine::Handle<engine::GameObject>& card) {
    engine::GameObject* object = card.Get();
    return object != nullptr ? object->GetComponent<CardController>() : nullptr;
}

// Division rounded up: 4 cards give (4 + 3) / 4 = 1 row, 5 give 2, and 0 give 0, which
// CalculateCardScale has to catch before dividing by the rows.
std::size_t RowsFor(std::size_t cards) {
    return (cards + Place_Controller::CardsPerRow - 1) / Place_Controller::CardsPerRow;
}

}  // namespace

void Place_Controller::Wake() {
    // Labels assigned to the public array before waking are resolved here; later changes must go
    // through SetScoreLabels, or the cached texts and icons stay on the old objects.
    SetScoreLabels(scoreLabels);
    const engine::Screen& screen = GetRuntime().Screen();
    // Guards the division; with no width yet, aspectRatio keeps its initial value.
    if (screen.Width() > 0) {
        aspectRatio = static_cast<float>(screen.Height() / screen.Width());
    }
}

void Place_Controller::SetScoreLabels(
    const std::array<engine::Handle<engine::GameObject>, 5>& labels) {
    scoreLabels = labels;
    for (std::size_t i = 0; i < scoreLabels.size(); ++i) {
        engine::GameObject* object = scoreLabels[i].Get();
        // An empty slot clears its cached text and icon as well, so a rewired board never writes
        // to the labels it had before.
        scoreLabelTexts[i] =
            object != nullptr ? object->GetComponent<engine::ui::Label>() : nullptr;
        engine::GameObject* icon = object != nullptr ? object->Child(0) : nullptr;
        scoreSpriteRenderers[i] =
            icon != nullptr ? icon->GetComponent<engine::ui::Image>() : nullptr;
    }
}

void Place_Controller::SetInitCardScale(float scale) {
    _initCardScale = scale;
    // Replaces a shrunk scale too; a pile of more than one row is fitted again at the next AddCard
    // or RemoveCard.
    cardScale_ = scale;
}

engine::Vector2 Place_Controller::CardSize() const {
    if (const engine::SpriteRenderer* card = exampleCard.Get()) {
        const engine::Rect bounds = card->Bounds();
        return {bounds.width, bounds.height};
    }
    return {};
}

void Place_Controller::CalculateCardScale() {
    const float rows = static_cast<float>(RowsFor(_cards.size()));
    const float cardHeight = CardSize().y;
    const float areaHeight = background ? background->Bounds().height : 0.0F;
    // Without a measurable card or area the rule has nothing to fit; the base scale stands.
    if (cardHeight <= 0.0F || areaHeight <= 0.0F || rows <= 0.0F) {
        cardScale_ = _initCardScale;
        return;
    }
    // With an area 10 high, a card 2 high and a base scale of 1, two rows get min(1, 10 * 0.4 / 2
    // / 2) = 1, while three rows get about 0.67.
    cardScale_ = std::min(_initCardScale, (areaHeight * PileHeightShare / rows) / cardHeight);
}

void Place_Controller::AddCard(engine::GameObject& card) {
    _cards.emplace_back(&card);
    // Up to four cards fill one row and leave the scale alone; from the fifth on it is refitted,
    // as the row count may have grown.
    if (_cards.size() > CardsPerRow) {
        CalculateCardScale();
    }
    if (CardController* controller = card.GetComponent<CardController>()) {
        // The orders follow _isSelectable as it is at this moment. SetIsSelectable does not touch
        // cards already held; ResetSortingOrderOfCards brings them into line.
        if (_isSelectable) {
            controller->SetFaceAndBackOrders(4, 2);
        } else {
            controller->SetFaceAndBackOrders(2, 4);
        }
    }
}

void Place_Controller::RemoveCard(engine::GameObject& card) {
    auto found = std::find_if(_cards.begin(), _cards.end(),
                              [&card](const auto& held) { return held.Get() == &card; });
    if (found != _cards.end()) {
        _cards.erase(found);
    }
    // Back at one row the base scale returns, undoing the shrinking done for a larger pile. This
    // runs even if the card was not in the pile.
    if (_cards.size() > CardsPerRow) {
        CalculateCardScale();
    } else {
        cardScale_ = _initCardScale;
    }
}

bool Place_Controller::Holds(const engine::GameObject& card) const {
    return std::any_of(_cards.begin(), _cards.end(),
                       [&card](const auto& held) { return held.Get() == &card; });
}

void Place_Controller::RemoveAllCards() {
    _cards.clear();
}

// Pile changes alter only cardScale_; this call puts that number on the card objects themselves.
void Place_Controller::ResizeCards() {
    for (const auto& card : _cards) {
        if (engine::GameObject* object = card.Get()) {
            object->Transform().SetLocalScale({cardScale_, cardScale_, 0.0F});
        }
    }
}

std::vector<engine::Vector2> Place_Controller::getCardsPositions() const {
    std::vector<engine::Vector2> positions;
    const std::size_t count = _cards.size();
    // An empty pile must leave here: rows would be 0, and the unsigned rows - 1 below would wrap
    // to a huge number.
    if (count == 0) {
        return positions;
    }
    positions.reserve(count);
    const engine::Vector2 size = CardSize();
    const float s = cardScale_;
    const std::size_t rows = RowsFor(count);
    // Half the span between the first and last row centres, taken off the middle, centres the
    // block vertically; later rows get larger y values.
    const float y0 = cardsYMiddle - size.y * s * static_cast<float>(rows - 1) * 0.5F;
    for (std::size_t row = 0; row < rows; ++row) {
        // Every row but the last is full, and the last takes the remainder: 6 cards make rows of 4
        // and 2. Each row is centred on its own, so at card width 1, scale 1 and middle 0 the x
        // values are -1.5 to 1.5, then -0.5 and 0.5.
        const std::size_t inRow = row + 1 < rows ? CardsPerRow : count - CardsPerRow * (rows - 1);
        const float x0 = cardsXMiddle - s * static_cast<float>(inRow - 1) * 0.5F * size.x;
        const float y = y0 + static_cast<float>(row) * size.y * s;
        for (std::size_t k = 0; k < inRow; ++k) {
            positions.push_back({x0 + static_cast<float>(k) * size.x * s, y});
        }
    }
    return positions;
}

std::vector<engine::Vector2> Place_Controller::getCardsCurrentPositions() const {
    std::vector<engine::Vector2> positions;
    positions.reserve(_cards.size());
    for (const auto& card : _cards) {
        const engine::GameObject* object = card.Get();
        // An empty handle still gets an entry, so index i here is index i in the pile.
        positions.push_back(object != nullptr ? object->Transform().Position().XY()
                                              : engine::Vector2{});
    }
    return positions;
}

std::vector<engine::Vector2> Place_Controller::GetCardsCurrentScale() const {
    std::vector<engine::Vector2> scales;
    scales.reserve(_cards.size());
    for (const auto& card : _cards) {
        const engine::GameObject* object = card.Get();
        scales.push_back(object != nullptr ? object->Transform().LocalScale().XY()
                                           : engine::Vector2{});
    }
    return scales;
}

void Place_Controller::Scored(std::span<const engine::Handle<engine::GameObject>> scoredCards,
                              bool withZumbra) {
    zumbra::rules::CardList cards;
    cards.reserve(scoredCards.size());
    for (const auto& card : scoredCards) {
        if (const CardController* controller = ControllerOf(card)) {
            if (auto identity = controller->RulesCard()) {
                cards.push_back(*identity);
            }
        }
    }
    const Place_Controller* board = boardPlaceController.Get();
    // Without a board place the board does not count as empty, so no sweep can come from a missing
    // reference.
    const bool boardEmpty = board != nullptr && board->Cards().empty();
    zumbra::rules::ScoreCounters counters = Counters();
    zumbra::rules::Scored(counters, cards, withZumbra, boardEmpty);
    SetCounters(counters);
    GetRuntime().Log().Info("Zumbra: " + std::to_string(ZumbraScore));
}

void Place_Controller::SetScoresToZero() {
    zumbra::rules::ScoreCounters counters = Counters();
    zumbra::rules::SetScoresToZero(counters);
    SetCounters(counters);
}

void Place_Controller::UpdateScoreLabels() {
    // The order must match scoreLabels, which differs from the order of the fields in
    // ScoreCounters.
    const int values[] = {ZumbraScore, CardsScore, SevenScore, CoinScore, CoinSevenScore};
    for (std::size_t i = 0; i < scoreLabelTexts.size(); ++i) {
        if (engine::ui::Label* label = scoreLabelTexts[i].Get()) {
            label->SetText(std::to_string(values[i]));
        }
    }
    if (engine::ui::Label* total = totalScoreLabel.Get()) {
        total->SetText(std::to_string(TotalScore));
    }
}

// icon is a scoreLabels index from 0 to 4 and is not range-checked; the public wrappers below fix
// it for each score.
void Place_Controller::Highlight(std::size_t icon, bool isHighlighted) {
    if (engine::ui::Image* image = scoreSpriteRenderers[icon].Get()) {
        image->SetColor(isHighlighted ? highlightedColor : normalColor);
    }
}

void Place_Controller::HighlightZumbraScore(bool isHighlighted) {
    Highlight(0, isHighlighted);
}
void Place_Controller::HighlightCardsScore(bool isHighlighted) {
    Highlight(1, isHighlighted);
}
void Place_Controller::HighlightSevenScore(bool isHighlighted) {
    Highlight(2, isHighlighted);
}
void Place_Controller::HighlightCoinScore(bool isHighlighted) {
    Highlight(3, isHighlighted);
}
void Place_Controller::HighlightCoinSevenScore(bool isHighlighted) {
    Highlight(4, isHighlighted);
}

void Place_Controller::ResetSortingOrderOfCards() {
    for (const auto& card : _cards) {
        if (CardController* controller = ControllerOf(card)) {
            controller->SetDrawingOrders(_isSelectable ? Brontix::FaceUpOrders
                                                       : Brontix::FaceDownOrders);
        }
    }
}

// Has to mirror SetCounters field for field: Scored writes the whole struct back, so a counter
// left out here would lose its running value.
zumbra::rules::ScoreCounters Place_Controller::Counters() const {
    zumbra::rules::ScoreCounters counters;
    counters.totalScore = TotalScore;
    counters.zumbraScore = ZumbraScore;
    counters.coinSevenScore = CoinSevenScore;
    counters.sevenScore = SevenScore;
    counters.coinScore = CoinScore;
    counters.cardsScore = CardsScore;
    return counters;
}

void Place_Controller::SetCounters(const zumbra::rules::ScoreCounters& counters) {
    TotalScore = counters.totalScore;
    ZumbraScore = counters.zumbraScore;
    CoinSevenScore = counters.coinSevenScore;
    SevenScore = counters.sevenScore;
    CoinScore = counters.coinScore;
    CardsScore = counters.cardsScore;
}

// Entries without an identity are dropped, so the result can be shorter than Cards() and its
// indexes need not match the pile's.
zumbra::rules::CardList Place_Controller::RulesCards() const {
    zumbra::rules::CardList cards;
    cards.reserve(_cards.size());
    for (const auto& card : _cards) {
        if (const CardController* controller = ControllerOf(card)) {
            if (auto identity = controller->RulesCard()) {
                cards.push_back(*identity);
            }
        }
    }
    return cards;
}
