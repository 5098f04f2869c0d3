/*
 * Tracks which drop target the finger has caught while a card is dragged. A free move looks up the
 * nearest target and, if there is one, calls `Snap` on first contact or names this rule as the
 * snapped one directly. Snapped moves then glide towards that target until the finger leaves it.
 * Both phases share `m_RSTFound`, so a free move must have found a target before a snapped one
 * runs.
 */
#include "rules/snap/rl_rule_snap_target_base.h"

#include "equations/cards/card_multiplication_division_utility.h"
#include "equations/log/logger.h"
#include "equations/screen/geometry_utility.h"
#include "rules/rl_rule_mgr.h"

#include <cmath>
#include <limits>

namespace Glimmerax::Algebra::Core::Rules {

void RlRuleSnapTargetBase::ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card)
{
    m_CardStart = card;
    card->isPhantom = true;
}

void RlRuleSnapTargetBase::ExecuteDragMove(const Evt& evt, int& /*priority*/)
{
    // The comparison below relies on `ReleaseSnap` leaving `m_RSTFound` set. A free move that
    // finds nothing clears it, so the next contact counts as a first one again.
    const RlSnapTargetPtr previous = std::exchange(m_RSTFound, FindSnapTargetAtPos(evt.m_Pos, false));
    if (!m_RSTFound)
        return;
    m_RSTFound->m_SnapToSee->isSnapSelected = true;

    // Where a target catches the finger but does not keep it, it is caught anew every other frame: click only once.
    if (m_RSTFound == previous)
        Manager().SetSnappedRule(this);
    else
        Snap();
}

void RlRuleSnapTargetBase::ExecuteSnappingDragMove(const Evt& evt)
{
    // The search covers all targets, so a nearer neighbour also ends the snap; the next free move
    // can then catch that neighbour.
    if (FindSnapTargetAtPos(evt.m_Pos, true) == m_RSTFound)
        GlideTowards(m_RSTFound->m_SnapToSee->GetGlobalPos());
    else
        ReleaseSnap();
}

bool RlRuleSnapTargetBase::ExecuteDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/)
{
    if (m_CardStart)
        m_CardStart->isPhantom = false;
    else
        LogManager::getLogger("RlRule" + m_Name).Error("ExecuteDragEnd: null CardStart");
    return false;
}

void RlRuleSnapTargetBase::NonAutoAbortDrag()
{
    if (m_RSTFound)
        m_RSTFound->m_SnapToSee->isSnapSelected = false;
    m_RSTFound = nullptr;
}

void RlRuleSnapTargetBase::Abort()
{
    StartSnapTarget();
    m_CardStart = nullptr;
    RlRuleBase::Abort();
}

Rect RlRuleSnapTargetBase::LeftOf(const Card& card, int decal)
{
    const Rect visible = card.GetVisibleCardRect();
    // With x 200, width 100 and `decal` 1 the overlap is 50: the result spans 100 to 250, which
    // covers the card's left half. `RightOf` mirrors this with 250 to 400.
    const float overlap = visible.width * static_cast<float>(decal) / 2;
    return {visible.x - visible.width, visible.y, visible.width + overlap, visible.height};
}

Rect RlRuleSnapTargetBase::RightOf(const Card& card, int decal)
{
    const Rect visible = card.GetVisibleCardRect();
    const float overlap = visible.width * static_cast<float>(decal) / 2;
    return {visible.x + visible.width - overlap, visible.y, visible.width + overlap, visible.height};
}

Rect RlRuleSnapTargetBase::Under(const Card& card)
{
    const Rect visible = card.GetVisibleCardRect();
    const float barGap = CardMultiplicationDivisionUtility::InterBarre * card.globalScale.y;
    return {visible.x, visible.y + visible.height + barGap, visible.width, visible.height};
}

Rect RlRuleSnapTargetBase::DoZoomTarget(const Rect& rect, float time)
{
    constexpr float FallLength = 0.5F;
    constexpr float DecayTime = 0.12F;
    constexpr float ExtraZoom = 10;
    // The zoom factor is 11 at time 0 and about 1.155 at half a second, where the exact rectangle
    // takes over instead of waiting for the exponential to fade out.
    return time > FallLength ? rect : GeometryUtility::ZoomRect(rect, ExtraZoom * std::exp(-time / DecayTime) + 1);
}

void RlRuleSnapTargetBase::StartSnapTarget()
{
    m_RSTFound = nullptr;
    // This drops only the rule's own references: the manager's `snapMgr` shares the targets and
    // draws them until `StopSnap`.
    m_LSnapTarget.clear();
}

void RlRuleSnapTargetBase::RegisterSnapTarget(RlSnapTargetPtr target)
{
    // The manager gets its copy of the pointer first, because the move on the next line empties
    // `target`.
    Manager().snapMgr.AddSnapTarget(target);
    m_LSnapTarget.push_back(std::move(target));
}

void RlRuleSnapTargetBase::RegisterTargetOn(const CardPtr& card, const Rect& rect)
{
    auto target = std::make_shared<RlSnapTarget>(rect, card);
    target->m_SnapToSee->isSnapPossible = true;
    RegisterSnapTarget(std::move(target));
}

RlSnapTargetPtr RlRuleSnapTargetBase::FindSnapTargetAtPos(Vector2 finger, bool snapped) const
{
    RlSnapTargetPtr nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& target : m_LSnapTarget) {
        const Rect area = target->CatchArea(snapped);
        const float distance = Distance(area.Center(), finger);
        // The strict comparison lets the target registered first win a tie.
        if (area.Contains(finger) && distance < nearestDistance) {
            nearest = target;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void RlRuleSnapTargetBase::ReleaseSnap()
{
    m_RSTFound->m_SnapToSee->isSnapSelected = false;
    Manager().SetSnappedRule(nullptr);
}

} // namespace Glimmerax::Algebra::Core::Rules
