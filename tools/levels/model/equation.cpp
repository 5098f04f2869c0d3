/*
 * Builds, counts and prints cards, terms and equations. `Term::Add` is the one way into a row and
 * keeps it sorted, so products of the same cards compare equal and print alike. `Fingerprint`
 * relies on that when it sorts the printed terms.
 */
#include "levels/model/equation.h"

#include <cstdlib>

namespace Glimmerax::Levels {
namespace {

template <typename Item>
std::string Join(const std::vector<Item>& items, const char* separator)
{
    std::string text;
    for (const Item& item : items)
        text += (text.empty() ? "" : separator) + ToString(item);
    return text;
}

} // namespace

Card Card::Number(int value)
{
    // 0 is never negative, so it has a single form.
    return {Kind::Number, static_cast<std::uint8_t>(std::abs(value)), value < 0};
}

int Term::Count(Card card) const
{
    // Both cards are turned face up before they are compared, so "a/-a" holds a twice.
    return static_cast<int>(std::ranges::count(Above(), card.FaceUp(), &Card::FaceUp) +
                            std::ranges::count(Below(), card.FaceUp(), &Card::FaceUp));
}

void Term::Add(Row row, Card card)
{
    auto& cards = m_rows[static_cast<std::size_t>(row)];
    cards.insert(std::ranges::upper_bound(cards, card), card);
}

void Term::Remove(Row row, Card card)
{
    auto& cards = m_rows[static_cast<std::size_t>(row)];
    // Takes out one copy and leaves duplicates. Erasing at the end, where `find` stops for a
    // missing card, is undefined.
    cards.erase(std::ranges::find(cards, card));
}

void Term::Replace(Row row, Card old, Card with)
{
    // The new card may belong elsewhere in the sorted row, so it is not written into the old
    // place.
    Remove(row, old);
    Add(row, with);
}

int Count(const Sum& sum, Card card)
{
    int count = 0;
    for (const Term& term : sum)
        count += term.Count(card);
    return count;
}

std::string Fingerprint(const Equation& equation)
{
    // "b + a = 0" gives "a+b+=0+=". The equals sign after each side keeps left and right apart.
    std::string text;
    for (const Side side : Sides) {
        std::vector<std::string> terms;
        for (const Term& term : equation[side])
            terms.push_back(ToString(term));
        std::ranges::sort(terms);
        for (const std::string& term : terms)
            text.append(term).push_back('+');
        text += '=';
    }
    return text;
}

std::string ToString(Card card)
{
    // Works for one digit only, hence numbers up to 9. Letters 1 to 12 print as a to l and never
    // clash with the x of the box.
    const char face = card.IsBox() ? 'x' : static_cast<char>(card.IsNumber() ? '0' + card.index : 'a' + card.index - 1);
    return card.negative ? std::string{'-', face} : std::string{face};
}

std::string ToString(const Term& term)
{
    return Join(term.Above(), "*") + (term.Below().empty() ? "" : "/" + Join(term.Below(), "*"));
}

std::string ToString(const Sum& sum)
{
    return Join(sum, " + ");
}

std::string ToString(const Equation& equation)
{
    return ToString(equation.left) + " = " + ToString(equation.right);
}

} // namespace Glimmerax::Levels
