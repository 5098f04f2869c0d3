/*
 * Keeps two kinds of highlight for a drag, flags set on cards of the equation and separate markers
 * that it draws itself, until `StopSnap` ends both.
 */
#include "rules/snap/rl_snap_mgr.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

void RlSnapMgr::AddCardTarget(CardPtr card)
{
    card->isSnapPossible = true;
    m_cardTargets.push_back(std::move(card));
}

bool RlSnapMgr::IsCardTarget(const CardPtr& card) const
{
    return std::ranges::find(m_cardTargets, card) != m_cardTargets.end();
}

void RlSnapMgr::OnGUI() const
{
    for (const auto& target : m_snapTargets) {
        target->m_SnapToSee->DrawCard({0, 0}, {1, 1});
        if (target->m_MirrorCard)
            target->m_MirrorCard->DrawCard({0, 0}, {1, 1});
    }
}

void RlSnapMgr::StopSnap()
{
    // These cards stay in the equation after the drag, so their flags must be reset before the
    // list forgets them.
    for (const auto& card : m_cardTargets)
        card->isSnapPossible = card->isSnapSelected = false;
    m_cardTargets.clear();
    m_snapTargets.clear();
}

} // namespace Glimmerax::Algebra::Core::Rules
