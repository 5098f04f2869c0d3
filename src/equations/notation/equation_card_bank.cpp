#include "equations/notation/equation_card_bank.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core {

EquationCardBank::EquationCardBank()
{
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

void EquationCardBank::AddComplexCard(const std::string& name)
{
    m_cards.push_back({name, name});
}

std::optional<std::string> EquationCardBank::CardExist(std::string_view code) const
{
    const auto found = std::ranges::find(m_cards, code, &EquationCard::name);
    return found == m_cards.end() ? std::nullopt : std::optional{found->equationName};
}

} // namespace Glimmerax::Algebra::Core
