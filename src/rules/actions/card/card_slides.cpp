/*
 * Shifts a card by its percentageBehind offsets and leaves its position alone. The base class
 * marks the card as behind, keeps the time and writes the offset, while the derived classes supply
 * the path through OffsetAt. The mark and the last offset remain when the slide finishes.
 */
#include "rules/actions/card/card_slides.h"

#include <cmath>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr float SlideLength = 0.25F;
constexpr float ShakeLength = 0.35F;

} // namespace

void ActionCardSlide::StartAction()
{
    m_Card->isBehind = true;
    SetOffset({0, 0});
    m_stopwatch.Start();
}

bool ActionCardSlide::DoAction()
{
    const float fraction = m_stopwatch.Elapsed() / m_howLong;
    // A late step may overshoot, as 0.26 / 0.25 gives 1.04; the cap makes the last offset that of
    // exactly 1.
    SetOffset(OffsetAt(std::min(fraction, 1.0F)));
    return fraction < 1;
}

void ActionCardSlide::SetOffset(Vector2 offset)
{
    m_Card->percentageBehindX = offset.x;
    m_Card->percentageBehindY = offset.y;
}

ActionAnimKill1::ActionAnimKill1(CardPtr card, Direction direction)
    : ActionCardSlide(std::move(card), SlideLength), m_direction(direction)
{}

Vector2 ActionAnimKill1::OffsetAt(float fraction) const
{
    switch (m_direction) {
    case Direction::Up: return {0, -fraction};
    case Direction::Down: return {0, fraction};
    case Direction::Left: return {-fraction, 0};
    case Direction::Right: break;
    }
    return {fraction, 0};
}

ActionAnimKill1Forbidden::ActionAnimKill1Forbidden(CardPtr card) : ActionCardSlide(std::move(card), ShakeLength) {}

Vector2 ActionAnimKill1Forbidden::OffsetAt(float fraction) const
{
    constexpr float Wobbles = 6;
    constexpr float Reach = 0.2F;
    constexpr float Damping = 3;
    // The sine of six full turns is not exactly 0 in floating point, so the rest position is given
    // outright.
    if (fraction >= 1)
        return {0, 0};
    // Six swings that die away: the reach shrinks from 0.2 of the card's width to about 0.01 at
    // the end.
    return {Reach * std::exp(-Damping * fraction) * std::sin(2 * Engine::Pi * Wobbles * fraction), 0};
}

} // namespace Glimmerax::Algebra::Core::Rules
