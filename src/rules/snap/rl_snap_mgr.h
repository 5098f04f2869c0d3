#pragma once

#include "rules/snap/rl_snap_target.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Everything that the rules highlight during one drag.
class RlSnapMgr {
public:
    /// Gives a card of the equation the halo of a possible target.
    void AddCardTarget(CardPtr card);
    void AddSnapTarget(RlSnapTargetPtr target) { m_snapTargets.push_back(std::move(target)); }
    bool IsCardTarget(const CardPtr& card) const;

    /// Draws the drop targets; once per frame, above the cards.
    void OnGUI() const;
    /// Takes all highlights away.
    void StopSnap();

private:
    std::vector<CardPtr> m_cardTargets;
    std::vector<RlSnapTargetPtr> m_snapTargets;
};

} // namespace Glimmerax::Algebra::Core::Rules
