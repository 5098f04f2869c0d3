#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Glimmerax::Algebra::Core {

/// A card that is declared under a name of its own. It decodes only if the catalogue has a face of that name.
struct ComplexCardPrototype {
    /// Lists it for debugging, as line `index` of a list that starts `y` device pixels from the top.
    void DrawDebug(int index, float y) const;

    std::string cardName;
    std::string definition;
};

/// Translates the card codes of level files ("Key", "C2L", "N7T") into the catalogue's simple names ("x", "bL", "7T").
class EquationCardBank {
public:
    struct EquationCard {
        std::string name;
        std::string equationName;
    };

    EquationCardBank();

    /// Makes the card's name a code.
    void AddComplexCard(const ComplexCardPrototype& card);
    /// The simple name of a code, or nothing when it is none.
    std::optional<std::string> CardExist(std::string_view code) const;

private:
    std::vector<EquationCard> m_cards;
};

} // namespace Glimmerax::Algebra::Core
