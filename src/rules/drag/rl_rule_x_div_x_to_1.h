#pragma once

#include "rules/snap/rl_rule_snap_target_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// x / x = 1: a denominator that is dragged onto an equal numerator leaves a 1 there.
class RlRuleXdivXTo1 : public RlRuleSnapTargetBase {
public:
    explicit RlRuleXdivXTo1(RlRuleMgr& manager) : RlRuleSnapTargetBase(manager, "XdivXTo1") {}

    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
};

} // namespace Glimmerax::Algebra::Core::Rules
