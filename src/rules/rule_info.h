#pragma once

#include <string>

namespace Glimmerax::Algebra::Core::Rules {

/// One entry of a level's list of rules.
struct RuleInfo {
    std::string text; ///< The rule's name.
    bool used = false;
    bool isAuto = true; ///< False for a guided rule.
};

} // namespace Glimmerax::Algebra::Core::Rules
