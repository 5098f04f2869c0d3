#pragma once

#include "rules/rl_rule_base.h"
#include "rules/snap/rl_snap_target.h"

namespace Glimmerax::Algebra::Core::Rules {

/// A drag rule whose drop happens on a computed spot. The concrete rule registers its targets in `CanExecute` and
/// carries the drop out in `ExecuteSnappingDragEnd`; this class selects the target under the finger in between.
class RlRuleSnapTargetBase : public RlRuleBase {
public:
    using RlRuleBase::RlRuleBase;

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::DragStart; }
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragMove(const Evt& evt, int& priority) override;
    void ExecuteSnappingDragMove(const Evt& evt) override;
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;
    void NonAutoAbortDrag() override;
    void Abort() override;
    CardPtr GetSnappedCard() const override { return m_RSTFound ? m_RSTFound->m_AssociatedCard : nullptr; }

    // Card-sized places next to a card. With `decal` 1, one at the side reaches over half of the card.
    static Rect LeftOf(const Card& card, int decal = 0);
    static Rect RightOf(const Card& card, int decal = 0);
    static Rect Under(const Card& card);
    /// A placeholder's rectangle `time` seconds after it appeared: it falls into place from eleven times its size.
    static Rect DoZoomTarget(const Rect& rect, float time);

protected:
    /// Forgets the targets of the last drag.
    void StartSnapTarget();
    void RegisterSnapTarget(RlSnapTargetPtr target);
    /// Registers a target that lies over a card, with the halo that invites the drop.
    void RegisterTargetOn(const CardPtr& card, const Rect& rect);
    /// Of the targets that catch the finger, the one whose centre is nearest; or null.
    RlSnapTargetPtr FindSnapTargetAtPos(Vector2 finger, bool snapped) const;
    bool IsOneActivTarget() const { return !m_LSnapTarget.empty(); }
    void ReleaseSnap();

    CardPtr m_CardStart;        ///< The dragged card itself, not its copy.
    RlSnapTargetPtr m_RSTFound; ///< The selected target.
    std::vector<RlSnapTargetPtr> m_LSnapTarget;
};

} // namespace Glimmerax::Algebra::Core::Rules
