#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Adds a deck card to both sides. The player drops it on one half; a hand then carries a copy to the other or, in a
/// guided move, a placeholder asks the player to. Where the card is dropped on its opposite, the two leave a 0.
class RlRuleDeckToAdd : public RlRuleBase {
public:
    explicit RlRuleDeckToAdd(RlRuleMgr& manager) : RlRuleBase(manager, "DeckToAdd") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::DragStart; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragMove(const Evt& evt, int& priority) override;
    void ExecuteSnappingDragMove(const Evt& evt) override;
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
    bool ExecuteNonAutoDragEnd(const Evt& evt, const CardPtr& card) override;
    bool ExecuteNonAutoSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
    void NonAutoAbortDrag() override { LetGoOfCard(); }
    void ShowSolution() override;
    void Abort() override;
    void GUIDrawGauffre() override;
    CardPtr GetSnappedCard() const override { return m_cardSnapped; }

private:
    bool CanCancel(const CardPtr& term) const;
    bool IsOverGauffre(Vector2 finger) const;
    void LetGoOfCard();

    void Place(Vector2 point, Side side) const;
    void Cancel(const CardPtr& term) const;
    /// Goes on with the other side, once the first has had the card.
    void Balance(Vector2 dropPoint, Side served);
    void ComputeRectGauffre();

    CardPtr m_cardStart;   ///< The deck card.
    CardPtr m_cardSnapped; ///< The opposite term that holds the dragged card.
    bool m_snapGauffre = false;

    Side m_pendingSide = Side::Left;
    Vector2 m_mirrorPosition; ///< Where a demonstration puts the copy.
    std::optional<Rect> m_rectGauffre;
    double m_gauffreTime = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
