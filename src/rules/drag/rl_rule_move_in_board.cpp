/*
 * Shifts a term inside its own half: the original is a phantom during the drag and goes to the
 * finger on the drop.
 */
#include "rules/drag/rl_rule_move_in_board.h"

#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

bool RlRuleMoveInBoard::CanExecute(const Evt& /*evt*/, const CardPtr& card)
{
    return Level().CardIsOnTopOfBoard(card);
}

void RlRuleMoveInBoard::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    m_cardStart = card;
    card->SetPhantom(true);
}

bool RlRuleMoveInBoard::ExecuteDragEnd(const Evt& evt, const CardPtr& /*card*/)
{
    // Comes before the check, so that a refused drop also ends the phantom.
    m_cardStart->SetPhantom(false);
    if (SideAt(Level().GetBoard(), evt.m_Pos) != SideOf(Level(), m_cardStart))
        return false;

    m_cardStart->MoveToCoordinates(evt.m_Pos);
    GameServices::Diagnostics().RecordLastMovedCardPosition(*m_cardStart);
    QueueSound("Sons/SndEff_M_MoveInBoard");
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
