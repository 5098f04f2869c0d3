/*
 * Declares a drag rule that, besides the free steps, overrides the snapped ones and keeps both
 * cards of the pair between calls.
 */
#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// x − x = 0: a card that is dragged onto its opposite on the same side leaves a 0 there.
class RlRuleXmXTo0 : public RlRuleBase {
public:
    explicit RlRuleXmXTo0(RlRuleMgr& manager) : RlRuleBase(manager, "XmXTo0") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::DragStart; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragMove(const Evt& evt, int& priority) override;
    void ExecuteSnappingDragMove(const Evt& evt) override;
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
    CardPtr GetSnappedCard() const override { return m_cardSnapped; }

private:
    // Goes by the marks that CanExecute made, not by a new comparison.
    bool CardCanAcceptDraggedCard(const CardPtr& card) const;
    void Cancel(const CardPtr& target) const;

    // The original term, a phantom while its copy is dragged.
    CardPtr m_cardStart;
    // Set when the card snaps and emptied at the next drag start.
    CardPtr m_cardSnapped;
};

} // namespace Glimmerax::Algebra::Core::Rules
