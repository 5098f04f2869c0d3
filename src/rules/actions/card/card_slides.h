#pragma once

#include "rules/actions/card/action_card_base.h"
#include "rules/actions/stopwatch.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Moves a factor under its neighbours, in fractions of its own size.
class ActionCardSlide : public ActionCardBase {
public:
    void StartAction() override;
    bool DoAction() override;

protected:
    ActionCardSlide(CardPtr card, float howLong) : ActionCardBase(std::move(card)), m_howLong(howLong) {}

    /// Where the card is when that fraction of the time has passed.
    virtual Vector2 OffsetAt(float fraction) const = 0;

private:
    void SetOffset(Vector2 offset);

    float m_howLong;
    Stopwatch m_stopwatch;
};

/// Slides a factor 1 out of sight, where it stays.
class ActionAnimKill1 : public ActionCardSlide {
public:
    enum class Direction { Up, Down, Left, Right };

    ActionAnimKill1(CardPtr card, Direction direction);

protected:
    Vector2 OffsetAt(float fraction) const override;

private:
    Direction m_direction;
};

/// Shakes a 1 that cannot go, since it is all of its numerator.
class ActionAnimKill1Forbidden : public ActionCardSlide {
public:
    explicit ActionAnimKill1Forbidden(CardPtr card);

protected:
    Vector2 OffsetAt(float fraction) const override;
};

} // namespace Glimmerax::Algebra::Core::Rules
