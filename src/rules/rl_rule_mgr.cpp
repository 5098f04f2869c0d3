/*
 * Routes taps and drags to the rules and keeps the state of the drag. A tap goes to the first
 * active rule that can execute; a drag start may enlist several, which then see each move until
 * one snaps the card and gets the moves alone. The drop goes to the snapped rule, or else down the
 * list until one takes it, and CleanStateDrag ends the drag. While a guided move is pending, its
 * rule alone is offered drags, and taps are refused.
 */
#include "rules/rl_rule_mgr.h"

#include "equations/log/logger.h"
#include "rules/actions.h"
#include "rules/deck/rl_rule_deck_to_add.h"
#include "rules/deck/rl_rule_deck_to_mult_or_div.h"
#include "rules/drag/number_rules.h"
#include "rules/drag/rl_rule_move_in_board.h"
#include "rules/drag/rl_rule_na_add_na_to_na.h"
#include "rules/drag/rl_rule_x_div_x_to_1.h"
#include "rules/drag/rl_rule_x_m_x_to_0.h"
#include "rules/game_services.h"
#include "rules/tap/rl_rule_kill_0.h"
#include "rules/tap/rl_rule_kill_1.h"
#include "rules/tap/turn_rules.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr Color RefusalTint{1, 0, 0, 1};

const Logger& Log()
{
    static const Logger logger = LogManager::getLogger("RlRuleMgr");
    return logger;
}

void Trace(const RlRuleBase& rule, const Evt& evt, std::string_view step)
{
    Log().Debug("ExecuteRule For {1}: {0}", rule.m_Name, step);
    GameServices::Diagnostics().RegisterRuleExecute(rule.m_Name, evt, step);
}

} // namespace

template <typename Rule>
RlRuleBase* RlRuleMgr::Create()
{
    // The rules live on the heap, so the pointers in the lists stay valid as m_rules grows.
    return m_rules.emplace_back(std::make_unique<Rule>(*this)).get();
}

RlRuleMgr::RlRuleMgr(ILevel& level) : m_level(level)
{
    RlRuleBase* turnInDeck = Create<RlRuleTurnInDeck>();
    m_clickRules = {Create<RlRuleKill0>(), Create<RlRuleKill1>(), turnInDeck, Create<RlRuleTurnInMult>(),
                    Create<RlRuleTurnOnlyCard>()};
    // The order decides who is asked first: a free drop on an opposite term cancels before
    // MoveInBoard can take it as a shift. The Kill rules here are separate objects from those for
    // taps, but turnInDeck is shared.
    m_dragRules = {
        turnInDeck,
        Create<RlRuleDeckToAdd>(),
        Create<RlRuleNaddNToN>(),
        Create<RlRuleNmultNToN>(),
        Create<RlRuleNAaddNAToNA>(),
        Create<RlRuleDeckToDiv>(),
        Create<RlRuleDeckToMult>(),
        Create<RlRuleXmXTo0>(),
        Create<RlRuleXdivXTo1>(),
        Create<RlRuleMoveInBoard>(),
        Create<RlRuleKill1>(),
        Create<RlRuleKill0>(),
    };
}

void RlRuleMgr::SetDefaultRuleInfo(bool isActive, bool isAuto)
{
    for (const auto& rule : m_rules) {
        rule->m_IsActive = isActive;
        rule->m_IsAutomatic = isAuto;
    }
}

void RlRuleMgr::SetRuleAttribute(std::string_view ruleName, bool isActive, bool isAuto)
{
    // Goes on after a match, as two rules can bear the same name.
    for (const auto& rule : m_rules) {
        if (rule->m_Name == ruleName) {
            rule->m_IsActive = isActive;
            rule->m_IsAutomatic = isAuto;
        }
    }
}

void RlRuleMgr::ApplyRules(std::span<const RuleInfo> rules)
{
    for (const auto& info : rules)
        SetRuleAttribute(info.text, info.used, info.isAuto);
}

bool RlRuleMgr::IsRuleActive(std::string_view ruleName) const
{
    return std::ranges::any_of(m_rules, [&](const auto& rule) { return rule->m_IsActive && rule->m_Name == ruleName; });
}

void RlRuleMgr::Reset()
{
    // Comes before the aborts, so that the snapped rule hears of the end of the drag while it
    // still has its state.
    CleanStateDrag();
    SetNonAutoMode(nullptr);
    for (const auto& rule : m_rules)
        rule->Abort();
    showHandCounter->m_Value = 0;
}

void RlRuleMgr::ReceiveClick(const Evt& evt, const CardPtr& card)
{
    HandleClickWithRules(evt, card, m_clickRules, "Clic");
}

void RlRuleMgr::ReceiveDoubleClick(const Evt& evt, const CardPtr& card)
{
    HandleClickWithRules(evt, card, m_doubleClickRules, "DoubleClic");
}

void RlRuleMgr::HandleClickWithRules(const Evt& evt, const CardPtr& card, const RuleList& rules,
                                     std::string_view clickType)
{
    if (m_nonAutoRule) {
        NonAutoRefuseAction(evt);
        return;
    }
    for (RlRuleBase* rule : rules) {
        if (rule->m_IsActive && rule->CanExecute(evt, card)) {
            StopLayout();
            Trace(*rule, evt, clickType);
            rule->ExecuteClick(evt, card);
            return;
        }
    }
}

void RlRuleMgr::ReceiveDragStart(const Evt& evt, const CardPtr& card)
{
    // The end of the last drag may have gone to a tutorial.
    CleanStateDrag();
    // Cleared after the clean-up, which needs it to find the old copy among the free cards, and
    // before the offers, in which a rule may set its own.
    dragCard = nullptr;

    const auto offerTo = [&](RlRuleBase& rule) {
        if (!rule.m_IsActive || !rule.CanExecute(evt, card))
            return;
        Trace(rule, evt, "ExecuteDragStart");
        rule.ExecuteDragStart(evt, card);
        m_dragRulesFound.push_back(&rule);
    };
    if (m_nonAutoRule) {
        offerTo(*m_nonAutoRule);
        // The state is still Waiting here, so the moves of a refused drag are ignored.
        if (m_dragRulesFound.empty()) {
            NonAutoRefuseAction(evt);
            return;
        }
    } else {
        for (RlRuleBase* rule : m_dragRules)
            offerTo(*rule);
    }

    if (card && IsHoldingCard())
        LiftCopyOf(*card);
    m_state = State::Dragging;
    // Empty for a deck card, which FollowFinger therefore does not confine to a half.
    m_cardStartSide = SideOf(m_level, card);
}

void RlRuleMgr::LiftCopyOf(const Card& card)
{
    if (!dragCard)
        dragCard = card.Clone();
    // Without a parent, the copy's local position is its global one.
    dragCard->ComputeParenthood(nullptr);
    dragCard->SetLocalPos(card.GetGlobalPos());
    m_level.GetFreeCards().push_back(dragCard);
}

void RlRuleMgr::ReceiveDragMove(const Evt& evt)
{
    if (m_state == State::Waiting)
        return;

    if (m_state == State::Snapping) {
        Trace(*m_snappedRule, evt, "ExecuteSnappingDragMove");
        m_snappedRule->ExecuteSnappingDragMove(evt);
    } else {
        if (dragCard)
            FollowFinger(evt.m_Pos);
        int priority = 0;
        for (RlRuleBase* rule : m_dragRulesFound) {
            Trace(*rule, evt, "ExecuteDragMove");
            rule->ExecuteDragMove(evt, priority);
            if (m_snappedRule)
                break;
        }
    }
    // The step may have snapped the card or let it go, so the state follows m_snappedRule.
    m_state = m_snappedRule ? State::Snapping : State::Dragging;
}

void RlRuleMgr::FollowFinger(Vector2 finger)
{
    const Board& board = m_level.GetBoard();
    const Rect visible = dragCard->GetVisibleCardRect();
    const float core = visible.width / 2;
    const bool blocked = (m_cardStartSide == Side::Left && !board.IsInBoardLeft(finger, core)) ||
                         (m_cardStartSide == Side::Right && !board.IsInBoardRight(finger, core));
    // Centres the card on the finger: 80 by 100 at (200, 300) puts the corner at (160, 250). A
    // blocked card stays where it was, and the sound plays just on the first blocked move.
    if (!blocked)
        dragCard->SetLocalPos(finger - Vector2{visible.width / 2, visible.height / 2});
    else if (!m_isBlocked)
        GameServices::Sounds().PlayClip2D("Sons/SndEff_Abort4", 1);
    m_isBlocked = blocked;
}

void RlRuleMgr::ReceiveDragEnd(const Evt& evt, const CardPtr& card)
{
    // Brings the snap up to date with the drop point, which may differ from that of the last move.
    ReceiveDragMove(evt);
    if (IsHoldingCard()) {
        StopLayout();
        if (m_nonAutoRule)
            DropGuided(evt, card);
        else
            Drop(evt, card);
    }
    // An edit begun in mid-drag may outlast it; input then waits for its end.
    if (const auto edit = m_editDuringDrag.lock(); edit && edit->IsRunning())
        BlockInputUntilEndOf(*edit, "DragEnd");
    CleanStateDrag();
}

void RlRuleMgr::Drop(const Evt& evt, const CardPtr& card)
{
    if (m_snappedRule) {
        Trace(*m_snappedRule, evt, "ExecuteSnappingDragEnd");
        m_snappedRule->ExecuteSnappingDragEnd(evt, card);
        return;
    }
    // Rules after the one that takes the drop are not told, so CleanStateDrag has to clear the
    // phantoms that they set.
    for (RlRuleBase* rule : m_dragRulesFound) {
        Trace(*rule, evt, "ExecuteDragEnd");
        if (rule->ExecuteDragEnd(evt, card))
            return;
    }
}

void RlRuleMgr::DropGuided(const Evt& evt, const CardPtr& card)
{
    RlRuleBase& rule = *m_nonAutoRule;
    const bool snapped = m_snappedRule == &rule;
    if (!(snapped ? rule.ExecuteNonAutoSnappingDragEnd(evt, card) : rule.ExecuteNonAutoDragEnd(evt, card))) {
        NonAutoRefuseAction(evt);
        return;
    }

    Trace(rule, evt, snapped ? "ExecuteNonAutoSnappingDragEnd" : "ExecuteNonAutoDragEnd");
    // A finished rule ends the guided mode. An unfinished one stays pending, and a free drop then
    // counts as an error although the rule took it.
    if (rule.IsNonAutoFinished())
        SetNonAutoMode(nullptr);
    else if (!snapped)
        NonAutoRefuseAction(evt);
}

void RlRuleMgr::CleanStateDrag()
{
    snapMgr.StopSnap();
    m_dragRulesFound.clear();
    std::erase(m_level.GetFreeCards(), dragCard);
    if (m_snappedRule) {
        // Called before the snap is cleared, after a drop as well as for a drag that was cut
        // short.
        m_snappedRule->NonAutoAbortDrag();
        SetSnappedRule(nullptr);
    }
    m_state = State::Waiting;
    m_editDuringDrag.reset();

    if (const auto line = m_level.GetEquationLine())
        line->SetPhantom(false);
    m_level.GetDeck().SetPhantom(false);
}

// The layout after the last move may still be under way, and would go on placing a term that this move turns into a
// factor. A new one follows every move.
void RlRuleMgr::StopLayout()
{
    m_level.GetActionManager().Remove(typeid(ActionCardZoom));
}

void RlRuleMgr::UpdateWaiting()
{
    if (m_nonAutoRule)
        m_nonAutoRule->UpdateDeckCardWantsToGo();
}

void RlRuleMgr::GUIShow()
{
    if (m_nonAutoRule)
        m_nonAutoRule->GUIDrawGauffre();
    if (m_snappedRule)
        m_snappedRule->GUIDrawSnap();
}

void RlRuleMgr::SetNonAutoMode(RlRuleBase* rule)
{
    if (m_nonAutoRule)
        m_nonAutoRule->Abort();
    m_nonAutoRule = rule;
    m_nonAutoNbError = 0;
    // Last, because Abort sets this flag, and the same rule may be passed again.
    if (rule)
        rule->m_IsNonAutoFinished = false;
}

bool RlRuleMgr::IsMoveUnderWay() const
{
    return IsHoldingCard() || IsInsideNonAutoState() || ActionBlockInput::IsBlockedInput();
}

void RlRuleMgr::SetSnappedRule(RlRuleBase* rule)
{
    Log().Debug("Set SnappedRule: {0}", rule ? std::string_view{rule->m_Name} : "");
    m_snappedRule = rule;
}

bool RlRuleMgr::CanTakeFromDeck(const CardPtr& card) const
{
    return card && card->Kind() != CardKind::Capsule && m_level.CardIsOnDeck(card) && showHandCounter->m_Value == 0;
}

void RlRuleMgr::StartEditDuringDrag(std::shared_ptr<ActionSerie> series)
{
    // Kept before the move empties the pointer, and held weakly, so a finished edit can be freed.
    m_editDuringDrag = series;
    m_level.GetActionManager().Add(std::move(series));
}

void RlRuleMgr::NonAutoRefuseAction(const Evt& evt)
{
    m_level.AddAMove();
    GameServices::Sounds().PlayClip2D("Sons/SndEff_Abort", 1);
    const CardMetrics& metrics = CardMetrics::Current();
    const Vector2 corner = evt.m_Pos - Vector2{metrics.cardSize / 2, metrics.cardSize / 2};
    m_level.GetActionManager().Add<ActionAnimPouf>(corner, metrics.GetCardZoomVector(), ActionAnimPouf::UsualLength,
                                                   RefusalTint);
    // Equality shows the solution once, on the refusal that reaches the limit; a limit of 3 would
    // mean the third.
    if (++m_nonAutoNbError == NonAutoMaxError)
        NonAutoShowAction();
}

void RlRuleMgr::NonAutoShowAction()
{
    // Must precede the mode change, which aborts the rule and forgets the pending move.
    m_nonAutoRule->ShowSolution();
    SetNonAutoMode(nullptr);
}

} // namespace Glimmerax::Algebra::Core::Rules
