#pragma once

#include "rules/snap/rl_rule_snap_target_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// A rule that works the dragged card into another one of the same group.
class RlRuleMergeBase : public RlRuleSnapTargetBase {
public:
    using RlRuleSnapTargetBase::RlRuleSnapTargetBase;

protected:
    /// Takes the dragged card away and puts `result` in the place of the selected one.
    /// The result carries its own sign: it is added even where the card that it replaces was subtracted.
    void Merge(CardPtr result, std::string sound) const;
};

} // namespace Glimmerax::Algebra::Core::Rules
