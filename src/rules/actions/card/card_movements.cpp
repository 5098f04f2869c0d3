/*
 * Moves, scales and turns cards by writing their local position and scale in each step. The
 * straight move covers a fixed stride per call; the others work from a stopwatch and from values
 * noted at their start, so they must be started before they are stepped. Throbbing and turning are
 * built from zooms, which they own, start and step themselves.
 */
#include "rules/actions/card/card_movements.h"

#include <cmath>

namespace Glimmerax::Algebra::Core::Rules {

using Engine::Lerp;

Vector2 CornerCentredOn(const Card& card, Vector2 point)
{
    return point - card.GetVisibleCardRect().Size() / 2;
}

ActionCardGoTo::ActionCardGoTo(CardPtr card, Vector2 where, float speed)
    : ActionCardBase(std::move(card)), m_posToGo(where), m_speed(speed)
{}

bool ActionCardGoTo::DoAction()
{
    constexpr float Negligible = 1e-5F;
    const Vector2 way = m_posToGo - m_Card->GetLocalPos();
    const float stride = m_speed * Engine::Time::FixedStep;
    // The last stride lands exactly on the target instead of passing it. The lower bound also
    // keeps a card that is already there, with a speed of 0, from dividing by a length of 0 below.
    if (way.Length() <= std::max(stride, Negligible)) {
        m_Card->SetLocalPos(m_posToGo);
        return false;
    }
    m_Card->SetLocalPos(m_Card->GetLocalPos() + way / way.Length() * stride);
    return true;
}

ActionCardZoom::ActionCardZoom(CardPtr card, Vector2 posToGo, Vector2 zoom, float howLong)
    : ActionCardBase(std::move(card)), m_posToGo(posToGo), m_zoomToGo(zoom), m_timeLength(howLong)
{}

// The corner is the centre less half the scaled size: centre 100, width 40 and zoom 2 give 60. It
// is worked out at construction and does not follow a card that moves before the start.
ActionCardZoom::ActionCardZoom(const CardPtr& card, Vector2 zoom, float howLong)
    : ActionCardZoom(card, card->globalRect.Center() - zoom * card->localRect.Size() / 2, zoom, howLong)
{}

void ActionCardZoom::StartAction()
{
    m_stopwatch.Start();
    m_zoomStart = m_Card->localScale;
    m_posStart = m_Card->GetLocalPos();
}

bool ActionCardZoom::DoAction()
{
    const bool running = m_stopwatch.Elapsed() < m_timeLength;
    // Using 1 at the end makes the card arrive exactly, and a length of 0 jumps there without a
    // division.
    const float fraction = running ? m_stopwatch.Elapsed() / m_timeLength : 1;
    m_Card->localScale = Lerp(m_zoomStart, m_zoomToGo, fraction);
    m_Card->SetLocalPos(Lerp(m_posStart, m_posToGo, fraction));
    return running;
}

ActionCardShaking::ActionCardShaking(const CardPtr& card, Vector2 zoom, float oneZoomLength, float howLong)
    : ActionCardBase(card),
      m_restScale(card->localScale),
      m_away(card, card->GetLocalPos(), zoom, oneZoomLength),
      m_back(card, card->GetLocalPos(), m_restScale, oneZoomLength),
      m_timeLength(howLong)
{}

void ActionCardShaking::StartAction()
{
    m_current = &m_away;
    m_current->StartAction();
    m_stopwatch.Start();
}

bool ActionCardShaking::DoAction()
{
    if (m_stopwatch.Elapsed() >= m_timeLength) {
        // The time can run out in the middle of a throb, so the scale is put back directly.
        m_Card->localScale = m_restScale;
        return false;
    }
    if (!m_current->DoAction()) {
        m_current = m_current == &m_away ? &m_back : &m_away;
        m_current->StartAction();
    }
    return true;
}

void ActionCardTurn::StartAction()
{
    constexpr float SliverScale = 0.1F;
    // A card without a parent has no place to hold and gets no capsule.
    m_capsule = m_Card->Parent() ? CardCapsule::Wrap(m_Card) : nullptr;

    const Vector2 position = m_Card->GetLocalPos();
    const Vector2 scale = m_Card->localScale;
    // Moving the left edge to the middle while the width shrinks makes the card close towards its
    // middle: x 100 with a width of 80 goes to 140.
    const Vector2 middle = position + Vector2{m_Card->GetLocalWidth() / 2, 0};
    m_narrow.emplace(m_Card, middle, Vector2{SliverScale, scale.y}, m_timeLength / 2);
    m_widen.emplace(m_Card, position, scale, m_timeLength / 2);
    m_narrow->StartAction();
}

bool ActionCardTurn::DoAction()
{
    if (m_narrow) {
        if (!m_narrow->DoAction()) {
            m_narrow.reset();
            m_Card->Turn();
            // Started only now, because a zoom notes its starting scale and position when it
            // starts, and these must be those of the sliver.
            m_widen->StartAction();
        }
        return true;
    }
    if (m_widen->DoAction())
        return true;
    if (const auto capsule = std::exchange(m_capsule, nullptr))
        capsule->Destroy();
    return false;
}

void ActionCardWantsToGo::StartAction()
{
    m_posStart = m_Card->GetLocalPos();
    m_stopwatch.Start();
}

bool ActionCardWantsToGo::DoAction()
{
    constexpr float MoveLength = 0.5F;
    // Ever faster on the way out, and fastest at the start of the way back.
    const float phase = std::fmod(m_stopwatch.Elapsed() / MoveLength, 2.0F);
    // One round takes two phases of 0.5 seconds. At 0.25 seconds the phase is 0.5 and the card is
    // 0.25 of the way out; at 0.5 seconds it is all the way; at 0.75 seconds it is back to about
    // 0.29.
    const float out = phase < 1 ? phase * phase : 1 - std::sqrt(phase - 1);
    m_Card->SetLocalPos(Lerp(m_posStart, m_posToGo, out));
    return true;
}

} // namespace Glimmerax::Algebra::Core::Rules
