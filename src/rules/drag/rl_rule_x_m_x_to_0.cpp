/*
 * Turns a term and its opposite into a 0. CanExecute marks the opposites as targets; while free, a
 * drag move snaps to the one under the finger, and while snapped, the card glides to it until the
 * finger leaves. A drop, free or snapped, checks the target again and goes through Cancel.
 */
#include "rules/drag/rl_rule_x_m_x_to_0.h"

#include "rules/actions.h"
#include "rules/rl_rule_mgr.h"
#include "rules/terms.h"

namespace Glimmerax::Algebra::Core::Rules {

bool RlRuleXmXTo0::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    if (!Level().CardIsOnTopOfBoard(card))
        return false;

    bool hasOpposite = false;
    // The parent is the side's sum, as the check above lets through only its own terms.
    for (const auto& term : As<CardGroup>(card->Parent())->elements) {
        if (CancelsOut(*card, *term.card)) {
            Manager().snapMgr.AddCardTarget(term.card);
            hasOpposite = true;
        }
    }
    return hasOpposite;
}

void RlRuleXmXTo0::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    m_cardStart = card;
    card->isPhantom = true;
    m_cardSnapped = nullptr;
}

void RlRuleXmXTo0::ExecuteDragMove(const Evt& evt, int& /*priority*/)
{
    const CardPtr card = CardUnder(Level(), evt.m_Pos);
    if (!CardCanAcceptDraggedCard(card))
        return;
    m_cardSnapped = card;
    card->isSnapSelected = true;
    // From here the manager sends moves to ExecuteSnappingDragMove, until that clears the snapped
    // rule.
    Snap();
}

void RlRuleXmXTo0::ExecuteSnappingDragMove(const Evt& evt)
{
    if (CardUnder(Level(), evt.m_Pos) == m_cardSnapped) {
        GlideTowards(m_cardSnapped->GetGlobalPos());
        return;
    }
    m_cardSnapped->isSnapSelected = false;
    Manager().SetSnappedRule(nullptr);
}

bool RlRuleXmXTo0::ExecuteDragEnd(const Evt& evt, const CardPtr& card)
{
    m_cardStart->isPhantom = false;
    return CardCanAcceptDraggedCard(card) && ExecuteSnappingDragEnd(evt, card);
}

bool RlRuleXmXTo0::ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& card)
{
    Level().AddAMove();
    if (!CardCanAcceptDraggedCard(card))
        return false;
    Cancel(card);
    return true;
}

bool RlRuleXmXTo0::CardCanAcceptDraggedCard(const CardPtr& card) const
{
    return Manager().snapMgr.IsCardTarget(card);
}

void RlRuleXmXTo0::Cancel(const CardPtr& target) const
{
    const auto series = std::make_shared<ActionSerie>();
    auto& edits = series->Add<ActionParallel>();
    edits.Add<ActionCardDestroy>(target);
    edits.Add<ActionCardDestroy>(m_cardStart);
    // Position and side are read now, while the target is still in the equation. It shares a sum
    // with the dragged term, so it has a side to dereference.
    edits.Add<ActionCardAddToBoard>(Level(), NewNumber(0), target->GetGlobalPos(), *SideOf(Level(), target));
    StartMove(series);
    StartAction(ActionAnimPouf::Over(*target));
    StartAction(ActionAnimPouf::Over(*m_cardStart));
    QueueSound("Sons/SndEff_A_XmXTo0");
}

} // namespace Glimmerax::Algebra::Core::Rules
