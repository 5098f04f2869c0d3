#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Moves a term within its half of the board, which costs no move.
class RlRuleMoveInBoard : public RlRuleBase {
public:
    explicit RlRuleMoveInBoard(RlRuleMgr& manager) : RlRuleBase(manager, "MoveInBoard") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::DragStart; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;

private:
    CardPtr m_cardStart;
};

} // namespace Glimmerax::Algebra::Core::Rules
