#pragma once

#include "rules/rl_rule_base.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Flips a deck card, which costs no move. A tap does it, and so does a very short drag.
class RlRuleTurnInDeck : public RlRuleBase {
public:
    explicit RlRuleTurnInDeck(RlRuleMgr& manager) : RlRuleBase(manager, "TurnInDeck") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::DoubleClic; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteClick(const Evt& evt, const CardPtr& card) override;
    void ExecuteDragStart(const Evt& /*evt*/, const CardPtr& card) override { m_cardStart = card; }
    bool ExecuteDragEnd(const Evt& evt, const CardPtr& card) override;

private:
    CardPtr m_cardStart;
};

/// Flips a factor together with another one, or with a new −1, so that the product keeps its value.
class RlRuleTurnInMult : public RlRuleBase {
public:
    explicit RlRuleTurnInMult(RlRuleMgr& manager) : RlRuleBase(manager, "TurnInMult") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::Clic; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteClick(const Evt& evt, const CardPtr& card) override;

private:
    /// The factor that flips along with the tapped one, or null.
    static CardPtr FindTarget(const CardGroupMult& product, const CardPtr& tapped);
};

/// Turns a term c that is a single card into (−1)·(−c).
class RlRuleTurnOnlyCard : public RlRuleBase {
public:
    explicit RlRuleTurnOnlyCard(RlRuleMgr& manager) : RlRuleBase(manager, "TurnOnlyCard") {}

    bool AcceptEvt(MouseController::Type type) const override { return type == MouseController::Type::Clic; }
    bool CanExecute(const Evt& evt, const CardPtr& card) override;
    void ExecuteClick(const Evt& evt, const CardPtr& card) override;
};

} // namespace Glimmerax::Algebra::Core::Rules
