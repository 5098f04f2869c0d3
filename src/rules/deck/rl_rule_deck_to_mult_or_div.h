#pragma once

#include "rules/deck/product_slot.h"
#include "rules/snap/rl_rule_snap_target_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Multiplies or divides both sides by a deck card, which every term must get once. The player drops it at one term;
/// a hand then carries copies to the others or, in a guided move, a placeholder in each asks the player to.
class RlRuleDeckToMultOrDiv : public RlRuleSnapTargetBase {
public:
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragMove(const Evt& evt, int& priority) override;
    void ExecuteSnappingDragMove(const Evt& evt) override;
    bool ExecuteSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
    bool ExecuteNonAutoSnappingDragEnd(const Evt& evt, const CardPtr& card) override;
    void NonAutoAbortDrag() override;
    void ShowSolution() override;

protected:
    /// `row` is the row of a product that gets the card.
    RlRuleDeckToMultOrDiv(RlRuleMgr& manager, std::string name, int row);

    /// Whether the selected target belongs to a term that is a single card, and so has no signs of its own yet.
    bool IsSnapOnAloneCard() const;

private:
    bool IsNumerator() const { return m_row == CardGroupMult::NumeratorRow; }
    void AddSnapTargets(const CardPtr& term, const Card& deckCard);

    /// One target of each other term: where its copy goes.
    std::vector<RlSnapTargetPtr> TargetsOfOtherTerms() const;
    /// Where that copy is shown before it is put in: next to the term, covering none of its cards.
    Vector2 LandingPlaceOf(const RlSnapTarget& target) const;
    void OpenSlot();
    void HideMirrors() const;

    /// The term as a product that can take another factor: itself, or a new one that holds it in its place.
    static std::shared_ptr<CardGroupMult> TransformCardIntoGroupMult(const CardPtr& term);
    void AddTheCardToBoard();
    void MarkGauffre();
    ActionPtr CreateShowOneSolutionAction(const RlSnapTarget& target, bool withSound) const;

    int m_row;
    ProductSlot m_slot;
    /// The first target lies at the start of its term, so the other terms get the card there too.
    bool m_gauffreFromLeft = true;
};

class RlRuleDeckToMult : public RlRuleDeckToMultOrDiv {
public:
    explicit RlRuleDeckToMult(RlRuleMgr& manager)
        : RlRuleDeckToMultOrDiv(manager, "DeckToMult", CardGroupMult::NumeratorRow)
    {}

    void GUIDrawSnap() override;
};

class RlRuleDeckToDiv : public RlRuleDeckToMultOrDiv {
public:
    explicit RlRuleDeckToDiv(RlRuleMgr& manager)
        : RlRuleDeckToMultOrDiv(manager, "DeckToDiv", CardGroupMult::DenominatorRow)
    {}

    void GUIDrawSnap() override;
};

} // namespace Glimmerax::Algebra::Core::Rules
