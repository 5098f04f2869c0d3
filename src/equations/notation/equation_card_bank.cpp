/*
 * Fills a table from level-file codes to simple names, one style after another, and searches it
 * from the front. Declared cards join at the end, so a built-in code wins over a later card of the
 * same name.
 */
#include "equations/notation/equation_card_bank.h"

#include "engine/canvas/canvas.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core {

void ComplexCardPrototype::DrawDebug(int index, float y) const
{
    constexpr Engine::Rect FirstLine{100, 0, 400, 25};
    Engine::Rect line = FirstLine;
    line.y = y + FirstLine.height * static_cast<float>(index);
    Engine::Canvas::DrawLabel(line, cardName + " = " + definition);
}

EquationCardBank::EquationCardBank()
{
    // The suffix is a std::string so that adding a char to it concatenates; with a char pointer it
    // would move the pointer.
    const struct {
        std::string suffix;
        int letterCount;
    } styles[] = {{"", 12}, {"L", 10}, {"T", 10}};

    for (const auto& [suffix, letterCount] : styles) {
        m_cards.push_back({"Key" + suffix, "x" + suffix});
        for (int index = 0; index < letterCount; ++index)
            m_cards.push_back({fmt::format("C{}{}", index + 1, suffix), static_cast<char>('a' + index) + suffix});
        for (int digit = 0; digit <= 9; ++digit)
            m_cards.push_back({fmt::format("N{}{}", digit, suffix), fmt::format("{}{}", digit, suffix)});
    }
}

void EquationCardBank::AddComplexCard(const ComplexCardPrototype& card)
{
    // The card stands for itself: its name is both code and simple name, and its definition is not
    // stored.
    m_cards.push_back({card.cardName, card.cardName});
}

std::optional<std::string> EquationCardBank::CardExist(std::string_view code) const
{
    // The match is exact, so callers must take off a "-" first.
    const auto found = std::ranges::find(m_cards, code, &EquationCard::name);
    return found == m_cards.end() ? std::nullopt : std::optional{found->equationName};
}

} // namespace Glimmerax::Algebra::Core
