#pragma once

#include "equations/cards/card_capsule.h"
#include "rules/actions/card/action_card_base.h"
#include "rules/actions/stopwatch.h"

#include <optional>

namespace Glimmerax::Algebra::Core::Rules {

/// The position that puts the middle of the visible card, at the size of its last draw, on a point.
Vector2 CornerCentredOn(const Card& card, Vector2 point);

/// Moves a card straight to a position. Every call covers the way of one fixed step, whoever makes it.
class ActionCardGoTo : public ActionCardBase {
public:
    /// `speed` is in reference units per second.
    ActionCardGoTo(CardPtr card, Vector2 where, float speed);

    void SetTarget(Vector2 where) { m_posToGo = where; }
    bool DoAction() override;

private:
    Vector2 m_posToGo;
    float m_speed;
};

/// Takes a card evenly to a position and a scale.
class ActionCardZoom : public ActionCardBase {
public:
    ActionCardZoom(CardPtr card, Vector2 posToGo, Vector2 zoom, float howLong);
    /// About the centre that the card has now.
    ActionCardZoom(const CardPtr& card, Vector2 zoom, float howLong);

    void StartAction() override;
    bool DoAction() override;

private:
    Vector2 m_posToGo;
    Vector2 m_zoomToGo;
    float m_timeLength;
    Vector2 m_posStart;
    Vector2 m_zoomStart;
    Stopwatch m_stopwatch;
};

/// Lets a card throb between its present scale and another.
class ActionCardShaking : public ActionCardBase {
public:
    ActionCardShaking(const CardPtr& card, Vector2 zoom, float oneZoomLength, float howLong);

    void StartAction() override;
    bool DoAction() override;

private:
    Vector2 m_restScale;
    ActionCardZoom m_away;
    ActionCardZoom m_back;
    ActionCardZoom* m_current = &m_away;
    float m_timeLength;
    Stopwatch m_stopwatch;
};

/// Flips a card: it narrows to a sliver, turns, and widens again. Meanwhile a capsule holds its place in its group.
/// The same action can be started again once it has finished.
class ActionCardTurn : public ActionCardBase {
public:
    static constexpr float UsualLength = 0.5F;

    ActionCardTurn(CardPtr card, float howLong) : ActionCardBase(std::move(card)), m_timeLength(howLong) {}

    void StartAction() override;
    bool DoAction() override;

private:
    float m_timeLength;
    std::shared_ptr<CardCapsule> m_capsule;
    std::optional<ActionCardZoom> m_narrow; ///< Gone once the card has turned.
    std::optional<ActionCardZoom> m_widen;
};

/// Nudges a card towards a place and back, once a second, for as long as its owner steps it.
class ActionCardWantsToGo : public ActionCardBase {
public:
    ActionCardWantsToGo(CardPtr card, Vector2 where) : ActionCardBase(std::move(card)), m_posToGo(where) {}

    void StartAction() override;
    bool DoAction() override;
    /// Puts the card back.
    void EndAction() override { m_Card->SetLocalPos(m_posStart); }

private:
    Vector2 m_posToGo;
    Vector2 m_posStart;
    Stopwatch m_stopwatch;
};

} // namespace Glimmerax::Algebra::Core::Rules
