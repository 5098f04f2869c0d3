#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Removes a factor 1, which slides behind its neighbour. A tap does it, and so does a short drag within the product.
class RlRuleKill1 : public RlRuleBase {
public:
    explicit RlRuleKill1(RlRuleMgr& manager) : RlRuleBase(manager, "Kill1") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::Clic; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteClick(const Evt& evt, const CardPtr& card) override;
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;

private:
    CardPtr m_card; ///< The 1 that was accepted last.
};

} // namespace Glimmerax::Algebra::Core::Rules
