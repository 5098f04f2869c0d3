#pragma once

#include "rules/drag/rl_rule_merge_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// a·X + b·X = (a + b)·X: combines two like terms, where there is a card for the new coefficient.
/// A drag from any factor takes the whole term.
class RlRuleNAaddNAToNA : public RlRuleMergeBase {
public:
    explicit RlRuleNAaddNAToNA(RlRuleMgr& manager) : RlRuleMergeBase(manager, "NAaddNAToNA") {}

    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
};

} // namespace Glimmerax::Algebra::Core::Rules
