#pragma once

#include "rules/drag/rl_rule_merge_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Adds two numbers of a sum, where there is a card for the result.
class RlRuleNaddNToN : public RlRuleMergeBase {
public:
    explicit RlRuleNaddNToN(RlRuleMgr& manager) : RlRuleMergeBase(manager, "NaddNToN") {}

    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
};

/// Multiplies two numbers in one row of a product, where there is a card for the result. That costs no move.
class RlRuleNmultNToN : public RlRuleMergeBase {
public:
    explicit RlRuleNmultNToN(RlRuleMgr& manager) : RlRuleMergeBase(manager, "NmultNToN") {}

    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
};

} // namespace Glimmerax::Algebra::Core::Rules
