#pragma once

#include "rules/actions/basic_actions.h"
#include "rules/rl_rule_base.h"
#include "rules/rule_info.h"
#include "rules/snap/rl_snap_mgr.h"

#include <span>

namespace Glimmerax::Algebra::Core::Rules {

/// Decides which rule a gesture applies. It offers taps and drags to the level's rules in order of priority, and moves
/// a copy of the dragged card under the finger. While a guided move is pending, it refuses whatever does not continue
/// that move.
class RlRuleMgr {
public:
    enum class State { Waiting, Dragging, Snapping };

    /// Only keeps the reference: the level may still be under construction.
    explicit RlRuleMgr(ILevel& level);

    // Setting a level up

    void SetDefaultRuleInfo(bool isActive, bool isAuto);
    void SetRuleAttribute(std::string_view ruleName, bool isActive, bool isAuto);
    void ApplyRules(std::span<const RuleInfo> rules);
    bool IsRuleActive(std::string_view ruleName) const;
    /// Forgets the drag, the guided move and the deal that the last level left unfinished.
    void Reset();

    // Gestures, each with the card under the finger or null

    void ReceiveClick(const Evt& evt, const CardPtr& card);
    void ReceiveDoubleClick(const Evt& evt, const CardPtr& card);
    void ReceiveDragStart(const Evt& evt, const CardPtr& card);
    void ReceiveDragMove(const Evt& evt);
    void ReceiveDragEnd(const Evt& evt, const CardPtr& card);

    /// Once per frame while the level waits for a gesture.
    void UpdateWaiting();
    /// Draws the pending rule's placeholder and the snapped rule's preview.
    void GUIShow();

    /// Abandons the pending guided rule, if any, in favour of this one or of none.
    void SetNonAutoMode(RlRuleBase* rule);
    bool IsInsideNonAutoState() const { return m_nonAutoRule != nullptr; }
    const RlRuleBase* NonAutoRule() const { return m_nonAutoRule; }
    /// Whether a rule has taken the current drag. It refers to cards of the working line, which must not be replaced.
    bool IsHoldingCard() const { return !m_dragRulesFound.empty(); }
    /// Whether the working line may hold half a move: a card is in hand, an animation plays or a guided move waits.
    bool IsMoveUnderWay() const;
    State GetState() const { return m_state; }

    // For the rules

    ILevel& Level() const { return m_level; }
    const RlRuleBase* SnappedRule() const { return m_snappedRule; }
    void SetSnappedRule(RlRuleBase* rule);
    /// Whether the card lies at rest in the deck: one that is being dealt or flipped is about to change.
    bool CanTakeFromDeck(const CardPtr& card) const;
    /// Plays edits that the start of a drag makes. Input cannot be blocked before the drop, so that waits for them.
    void StartEditDuringDrag(std::shared_ptr<ActionSerie> series);

    /// The style of the numbers that rules create.
    CardPrototype::CardType PreferedCardType = CardPrototype::CardType::Pokemon;
    /// The copy that follows the finger. A rule may supply its own while it accepts a drag.
    CardPtr dragCard;
    RlSnapMgr snapMgr;
    /// Where the hand of a demonstration comes from.
    Vector2 posHandWaiting{512, 720};
    /// Above zero while the deck is being dealt.
    const std::shared_ptr<ActionCounter::Counter> showHandCounter = std::make_shared<ActionCounter::Counter>();
    /// The number of refusals after which a hand finishes the guided move; never, when negative.
    int NonAutoMaxError = -1;

private:
    using RuleList = std::vector<RlRuleBase*>;

    template <typename Rule>
    RlRuleBase* Create();

    void HandleClickWithRules(const Evt& evt, const CardPtr& card, const RuleList& rules, std::string_view clickType);
    void LiftCopyOf(const Card& card);
    void FollowFinger(Vector2 finger);
    void Drop(const Evt& evt, const CardPtr& card);
    void DropGuided(const Evt& evt, const CardPtr& card);
    void CleanStateDrag();
    void StopLayout();
    void NonAutoRefuseAction(const Evt& evt);
    void NonAutoShowAction();

    ILevel& m_level;
    std::vector<std::unique_ptr<RlRuleBase>> m_rules;
    RuleList m_clickRules;
    RuleList m_doubleClickRules;
    RuleList m_dragRules;

    State m_state = State::Waiting;
    RuleList m_dragRulesFound;
    RlRuleBase* m_snappedRule = nullptr;
    std::optional<Side> m_cardStartSide; ///< Nothing for a deck card.
    bool m_isBlocked = false;            ///< The copy is held back at the border of its half.
    std::weak_ptr<ActionSerie> m_editDuringDrag;

    RlRuleBase* m_nonAutoRule = nullptr;
    int m_nonAutoNbError = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
