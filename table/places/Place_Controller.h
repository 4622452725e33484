#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "table/abstract/IPlayerGameController.h"
#include "table/rules/Card.h"
#include "table/rules/Scoring.h"

// One card place (0 the local player's hand, 1 the board, 2 the opponent's hand): its pile in
// order, the pile's card scale and layout, and the place's score board.
//
// Card scale: a pile of more than 4 cards is laid out in rows of 4, and its scale shrinks so the
// rows together take at most 0.4 of the place background's height, never above the base scale
// (InitCardScale); a pile of 4 or fewer keeps the scale it has. The pile changes only through
// AddCard, RemoveCard and RemoveAllCards; positions and scales reach the cards only through the
// animations or ResizeCards.
class Place_Controller : public engine::Component {
public:
    static constexpr int CardsPerRow = 4;
    static constexpr float PileHeightShare = 0.4F;

    // The score board: 0 sweeps, 1 cards, 2 sevens, 3 coins, 4 seven of coins; each object has a
    // text label and, on its child 0, an icon image.
    std::array<engine::Handle<engine::GameObject>, 5> scoreLabels;
    engine::Handle<engine::ui::Label> totalScoreLabel;
    // The reference card: its world bounds give the card size at scale 1.
    engine::Handle<engine::SpriteRenderer> exampleCard;
    // The place's area: its world height bounds the pile's height.
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<Place_Controller> boardPlaceController;
    bool isBoard = false;
    // Collected from scoreLabels when the place wakes (or by SetScoreLabels).
    std::array<engine::Handle<engine::ui::Label>, 5> scoreLabelTexts;
    std::array<engine::Handle<engine::ui::Image>, 5> scoreSpriteRenderers;

    int TotalScore = 0;
    int ZumbraScore = 0;
    int CoinScore = 0;
    int CardsScore = 0;
    int SevenScore = 0;
    int CoinSevenScore = 0;

    engine::Color highlightedColor{1.0F, 1.0F, 1.0F, 1.0F};
    engine::Color normalColor{0.82F, 0.82F, 0.82F, 0.58F};
    // Screen height div screen width (whole numbers), measured when the place wakes.
    float aspectRatio = 2.0F;

    [[nodiscard]] const Marrowgate::Abstract::CardObjects& Cards() const { return _cards; }
    [[nodiscard]] float CardScale() const { return cardScale_; }
    [[nodiscard]] float InitCardScale() const { return _initCardScale; }
    // Sets CardScale too.
    void SetInitCardScale(float scale);
    [[nodiscard]] bool IsSelectable() const { return _isSelectable; }
    void SetIsSelectable(bool selectable) { _isSelectable = selectable; }
    [[nodiscard]] float CardsXMiddle() const { return cardsXMiddle; }
    void SetCardsXMiddle(float x) { cardsXMiddle = x; }
    [[nodiscard]] float CardsYMiddle() const { return cardsYMiddle; }
    void SetCardsYMiddle(float y) { cardsYMiddle = y; }

    // Wires the score board after the place woke and collects its texts and icons.
    void SetScoreLabels(const std::array<engine::Handle<engine::GameObject>, 5>& labels);

    void AddCard(engine::GameObject& card);
    void RemoveCard(engine::GameObject& card);
    void ResizeCards();
    // Pile order; an empty pile gives none.
    [[nodiscard]] std::vector<engine::Vector2> getCardsPositions() const;
    [[nodiscard]] std::vector<engine::Vector2> getCardsCurrentPositions() const;
    [[nodiscard]] std::vector<engine::Vector2> GetCardsCurrentScale() const;

    // Credits captured cards to this place, through the rules core; a sweep counts when
    // withZumbra and the board place holds no cards (the caller removes the captured cards
    // first). Card objects without a valid card identity are not credited.
    void Scored(std::span<const engine::Handle<engine::GameObject>> scoredCards, bool withZumbra);
    void SetScoresToZero();
    void UpdateScoreLabels();
    void HighlightZumbraScore(bool isHighlighted);
    void HighlightCardsScore(bool isHighlighted);
    void HighlightSevenScore(bool isHighlighted);
    void HighlightCoinScore(bool isHighlighted);
    void HighlightCoinSevenScore(bool isHighlighted);
    void ResetSortingOrderOfCards();
    // Empties the pile; the cards themselves are not touched.
    void RemoveAllCards();
    [[nodiscard]] bool Holds(const engine::GameObject& card) const;

    // The six counters as the rules core and the saved match hold them, and back.
    [[nodiscard]] zumbra::rules::ScoreCounters Counters() const;
    void SetCounters(const zumbra::rules::ScoreCounters& counters);
    // The pile as rules cards, in pile order (objects without a card identity are left out).
    [[nodiscard]] zumbra::rules::CardList RulesCards() const;

protected:
    void Wake() override;

private:
    void CalculateCardScale();
    void Highlight(std::size_t icon, bool isHighlighted);
    [[nodiscard]] engine::Vector2 CardSize() const;

    float cardsXMiddle = 0.0F;
    float cardsYMiddle = 0.0F;
    Marrowgate::Abstract::CardObjects _cards;
    float cardScale_ = 1.0F;
    float _initCardScale = 1.0F;
    bool _isSelectable = false;
};
