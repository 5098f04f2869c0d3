#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Removes a 0 from a sum, and a product that has a 0 in its numerator. A tap does it, and so does the start of a drag.
class RlRuleKill0 : public RlRuleBase {
public:
    explicit RlRuleKill0(RlRuleMgr& manager) : RlRuleBase(manager, "Kill0") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::Clic; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteClick(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;

private:
    /// Counts the move and returns its series.
    std::shared_ptr<ActionSerie> DestroyOrRespawn(const CardPtr& zero) const;
};

} // namespace Glimmerax::Algebra::Core::Rules
