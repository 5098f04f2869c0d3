#pragma once

#include "equations/input/mouse_controller.h"
#include "rules/actions/composite_actions.h"
#include "rules/level.h"

#include <string>
#include <string_view>

namespace Glimmerax::Algebra::Core::Rules {

class ActionCardWantsToGo;
class RlRuleMgr;

using Evt = MouseController::Evt;

/// One law of algebra, as a gesture. The rule manager offers it gestures through the steps below, of which a rule
/// overrides those that it takes part in. Wherever a step is given a card, it is null when none lies under the finger.
class RlRuleBase {
public:
    RlRuleBase(RlRuleMgr& manager, std::string name);
    RlRuleBase(const RlRuleBase&) = delete;
    RlRuleBase& operator=(const RlRuleBase&) = delete;
    virtual ~RlRuleBase();

    /// Whether that is the kind of gesture that the rule was made for. The manager's lists decide what it is offered.
    virtual bool AcceptEvt(MouseController::Type /*type*/) const { return false; }
    /// Whether the rule takes a tap on the card or a drag from it. A drag rule marks its targets here.
    virtual bool CanExecute(const Evt& /*evt*/, const CardPtr& /*card*/) { return false; }
    virtual void ExecuteClick(const Evt& /*evt*/, const CardPtr& /*card*/) {}

    virtual void ExecuteDragStart(const Evt& /*evt*/, const CardPtr& /*card*/) {}
    /// No rule holds the dragged card; this one may snap it. Rules that are asked later see `priority`.
    virtual void ExecuteDragMove(const Evt& /*evt*/, int& /*priority*/) {}
    /// This rule holds the dragged card; it keeps it or lets it go.
    virtual void ExecuteSnappingDragMove(const Evt& /*evt*/) {}

    // The drop: free or snapped, first or in the course of a guided move. Each tells whether the rule took it.
    virtual bool ExecuteDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/) { return false; }
    virtual bool ExecuteSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/) { return false; }
    virtual bool ExecuteNonAutoDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/) { return false; }
    virtual bool ExecuteNonAutoSnappingDragEnd(const Evt& /*evt*/, const CardPtr& /*card*/) { return false; }
    /// The drag is over while this rule held the card.
    virtual void NonAutoAbortDrag() {}

    bool IsNonAutoFinished() const { return m_IsNonAutoFinished; }
    /// Lets a hand play the rest of a deck move.
    virtual void ShowSolution() {}
    /// Forgets the drag and the guided move, if any.
    virtual void Abort();
    /// Nudges the deck card that a guided move is waiting for; once per frame.
    void UpdateDeckCardWantsToGo();

    /// Draws the placeholder of a pending guided move.
    virtual void GUIDrawGauffre() {}
    /// Draws a preview of the drop while this rule holds the card.
    virtual void GUIDrawSnap() {}

    /// The term or factor that the dragged card would act on if it were dropped now; null for a free place.
    virtual CardPtr GetSnappedCard() const { return nullptr; }

    /// The spot above a deck card towards which it leans while it waits to be played.
    static Vector2 OverWantsToGo(const Card& card);

    const std::string m_Name; ///< As level files spell it.
    bool m_IsActive = true;
    bool m_IsAutomatic = true; ///< False for a guided rule: the player brings the deck card to every place.
    bool m_IsNonAutoFinished = true;

protected:
    RlRuleMgr& Manager() const { return m_manager; }
    ILevel& Level() const;

    void StartAction(ActionPtr action) const;
    /// Plays a move's series and keeps input blocked until it is over. Every edit of the equation goes this way, even
    /// one that is already made, since the level commits as soon as input is free.
    void StartMove(const std::shared_ptr<ActionSerie>& series = std::make_shared<ActionSerie>()) const;
    void QueueSound(std::string path) const;
    std::shared_ptr<CardElementNumber> NewNumber(float value) const;

    /// Takes hold of the dragged card, with a click.
    void Snap();
    /// Moves the dragged card a part of the way to a position.
    void GlideTowards(Vector2 position) const;

    /// Makes this the pending rule, which waits for that deck card to be dragged again.
    void StartGuidedMove(const CardPtr& deckCard);
    bool IsAwaitedDeckCard(const CardPtr& card) const;

private:
    RlRuleMgr& m_manager;
    std::unique_ptr<ActionCardWantsToGo> m_deckCardWantsToGo;
};

} // namespace Glimmerax::Algebra::Core::Rules
