#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::rules {

// One card of the 40-card deck, held as its deck number: Category() * 10 + Value() - 1.
// Category 0..3 (1 is coins), Value 1..10 (8, 9 and 10 are the figures and count their value
// towards 15). Every Card holds a valid deck number; the checked factories are the way in from
// anything read or received. A default Card is deck number 0.
//
// Name() is the card object's name on the table and in move texts: "Card_<category>_<value>",
// unique and comma-free, the same on every device.
class Card {
public:
    static constexpr int Count = 40;

    constexpr Card() = default;

    // Precondition: 0 <= deckNumber < Count.
    static constexpr Card At(int deckNumber) noexcept {
        return Card(static_cast<std::uint8_t>(deckNumber));
    }
    static constexpr std::optional<Card> FromDeckNumber(int deckNumber) noexcept {
        if (deckNumber < 0 || deckNumber >= Count) {
            return std::nullopt;
        }
        return At(deckNumber);
    }
    static constexpr std::optional<Card> FromCategoryValue(int category, int value) noexcept {
        if (category < 0 || category > 3 || value < 1 || value > 10) {
            return std::nullopt;
        }
        return At(category * 10 + value - 1);
    }
    // The inverse of Name(); nullopt for any other text.
    static std::optional<Card> FromName(std::string_view name);

    constexpr int DeckNumber() const noexcept { return number_; }
    constexpr int Category() const noexcept { return kCategory[number_]; }
    constexpr int Value() const noexcept { return kValue[number_]; }
    constexpr bool IsCoins() const noexcept { return Category() == 1; }
    constexpr bool IsSeven() const noexcept { return Value() == 7; }
    constexpr bool IsSevenOfCoins() const noexcept { return number_ == 16; }

    std::string Name() const;

    friend constexpr auto operator<=>(Card, Card) = default;

private:
    constexpr explicit Card(std::uint8_t number) noexcept : number_(number) {}

    // Looked up rather than divided: the computer's search and the match driver read them often.
    static constexpr auto kCategory = [] {
        std::array<std::uint8_t, Count> table{};
        for (std::size_t n = 0; n < table.size(); ++n) {
            table[n] = static_cast<std::uint8_t>(n / 10);
        }
        return table;
    }();
    static constexpr auto kValue = [] {
        std::array<std::uint8_t, Count> table{};
        for (std::size_t n = 0; n < table.size(); ++n) {
            table[n] = static_cast<std::uint8_t>(n % 10 + 1);
        }
        return table;
    }();

    std::uint8_t number_ = 0;
};

using CardList = std::vector<Card>;

// The sum of the cards' values.
int ValueSum(std::span<const Card> cards) noexcept;

}  // namespace zumbra::rules
