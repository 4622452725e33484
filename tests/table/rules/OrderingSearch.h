/*
 * Picks a card play by brute force on growing lists of cards. A row starts with one enemy card and
 * takes board cards until its values reach 15, and rows that overshoot or repeat a card are
 * dropped. The rows of 15 are then scored, and a random enemy card is returned when there are
 * none. enemyCards must hold at least one card, since that fallback indexes it.
 */
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "table/rules/Card.h"
#include "table/rules/RandomSource.h"

namespace zumbra::rules::test {

// The search exactly as the opponent's rules state it: rows of every ordering, extended one board
// card per pass, the first pass with a row of 15 giving the candidates, the last best score kept.
inline CardList OrderingSearch(std::span<const Card> boardCards, std::span<const Card> enemyCards,
                               RandomSource& rng) {
    std::vector<CardList> rows;
    for (const Card card : enemyCards) {
        rows.push_back({card});
    }
    std::vector<CardList> candidates;
    for (std::size_t depth = 0;; ++depth) {
        std::vector<CardList> extended;
        for (const CardList& row : rows) {
            for (const Card card : boardCards) {
                CardList next = row;
                next.push_back(card);
                extended.push_back(std::move(next));
            }
        }
        rows.clear();
        for (CardList& row : extended) {
            const bool tooMuch = ValueSum(row) > 15;
            const bool repeated = std::any_of(row.begin(), row.end(), [&](Card card) {
                return std::count(row.begin(), row.end(), card) > 1;
            });
            if (!tooMuch && !repeated) {
                rows.push_back(std::move(row));
            }
        }
        // Without repeats a row ends at one enemy card plus the whole board, so the rows run out
        // by themselves; an empty board stops here on the first pass.
        if (rows.empty() || depth == boardCards.size()) {
            break;
        }
        for (const CardList& row : rows) {
            if (ValueSum(row) == 15) {
                candidates.push_back(row);
            }
        }
        if (!candidates.empty()) {
            break;
        }
    }
    if (candidates.empty()) {
        return {
            enemyCards[static_cast<std::size_t>(rng.Below(static_cast<int>(enemyCards.size())))]};
    }
    int best = 0;
    CardList choice;
    for (const CardList& row : candidates) {
        const int n = static_cast<int>(row.size());
        int score = n;
        for (const Card card : row) {
            score += card.IsSeven() ? 3 : 0;
            score += card.IsCoins() ? 3 : 0;
            score += card.IsSevenOfCoins() ? 5 : 0;
        }
        // The bonus is for taking the whole board: enemy 5 with board 7 and 3, no coins, scores 3
        // + 3 + 8 = 14.
        score += n == static_cast<int>(boardCards.size()) + 1 ? 8 : 0;
        // A tie goes to the later row, so with the board listed as 7, 3 the row 5, 3, 7 replaces
        // 5, 7, 3.
        if (score >= best) {
            best = score;
            choice = row;
        }
    }
    return choice;
}

}  // namespace zumbra::rules::test
