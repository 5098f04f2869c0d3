#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Glimmerax::Algebra::Core {

/// Translates the card codes of level files ("Key", "C2L", "N7T") into the catalogue's simple names ("x", "bL", "7T").
class EquationCardBank {
public:
    struct EquationCard {
        std::string name;
        std::string equationName;
    };

    EquationCardBank();

    /// Makes a name that a level declares a code of its own.
    void AddComplexCard(const std::string& name);
    /// The simple name of a code, or nothing when it is none.
    std::optional<std::string> CardExist(std::string_view code) const;

private:
    std::vector<EquationCard> m_cards;
};

} // namespace Glimmerax::Algebra::Core
