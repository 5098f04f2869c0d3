#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace Glimmerax::Levels {

constexpr int LargestNumber = 9;
constexpr int LetterCount = 12;

/// What a card is worth, whatever its style.
struct Card {
    enum class Kind : std::uint8_t { Number, Letter, Box };

    Kind kind = Kind::Number;
    /// The digit of a number, 1 to 12 for a letter, 0 for the box.
    std::uint8_t index = 0;
    /// The card shows its back face.
    bool negative = false;

    static Card Number(int value);
    static Card Letter(int index) { return {Kind::Letter, static_cast<std::uint8_t>(index)}; }
    static Card Box() { return {Kind::Box}; }

    bool IsNumber() const { return kind == Kind::Number; }
    bool IsNumber(int value) const { return IsNumber() && Value() == value; }
    /// 1 or -1.
    bool IsUnit() const { return IsNumber() && index == 1; }
    bool IsBox() const { return kind == Kind::Box; }
    int Value() const { return negative ? -index : index; }
    Card Flipped() const { return {kind, index, !negative && !IsNumber(0)}; }
    Card FaceUp() const { return {kind, index, false}; }

    auto operator<=>(const Card&) const = default;
};

enum class Row : std::uint8_t { Above, Below };
enum class Side : std::uint8_t { Left, Right };

constexpr std::array Rows{Row::Above, Row::Below};
constexpr std::array Sides{Side::Left, Side::Right};

constexpr Side Opposite(Side side)
{
    return side == Side::Left ? Side::Right : Side::Left;
}

/// A single card, a product or a fraction. Its rows are kept sorted: on the board their order depends on where a
/// deck card was dropped, and the model does not follow that.
class Term {
public:
    Term() = default;
    explicit Term(Card card) { Add(Row::Above, card); }

    const std::vector<Card>& operator[](Row row) const { return m_rows[static_cast<std::size_t>(row)]; }
    const std::vector<Card>& Above() const { return (*this)[Row::Above]; }
    const std::vector<Card>& Below() const { return (*this)[Row::Below]; }

    bool IsSingleCard() const { return Above().size() == 1 && Below().empty(); }
    bool Is(Card card) const { return IsSingleCard() && Above().front() == card; }
    bool Has(Row row, Card card) const { return std::ranges::count((*this)[row], card) > 0; }
    bool IsZero() const { return Has(Row::Above, Card::Number(0)); }
    /// How often the card appears in either row, on either face.
    int Count(Card card) const;

    void Add(Row row, Card card);
    /// The row must hold the card.
    void Remove(Row row, Card card);
    void Replace(Row row, Card old, Card with);

    auto operator<=>(const Term&) const = default;

private:
    std::array<std::vector<Card>, 2> m_rows;
};

/// One side of an equation, its terms in the order in which the game holds them.
using Sum = std::vector<Term>;

struct Equation {
    Sum left;
    Sum right;

    Sum& operator[](Side side) { return side == Side::Left ? left : right; }
    const Sum& operator[](Side side) const { return side == Side::Left ? left : right; }

    bool operator==(const Equation&) const = default;
};

/// How often the card appears anywhere in the sum, on either face.
int Count(const Sum& sum, Card card);

/// Equal for two equations that differ only in the order of their terms.
std::string Fingerprint(const Equation& equation);

/// As in "2*x/a*b + -c = 0", where everything after the stroke is below the bar.
std::string ToString(Card card);
std::string ToString(const Term& term);
std::string ToString(const Sum& sum);
std::string ToString(const Equation& equation);

} // namespace Glimmerax::Levels
