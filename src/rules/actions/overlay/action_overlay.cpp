/*
 * Runs a timed drawing. Starting the action starts the stopwatch, DoAction blends the key frames
 * into m_current, and OnGUI passes that stored frame on to the subclass's Draw, so movement
 * advances at the pace of DoAction and not of drawing. Both answer false once the duration is
 * reached.
 */
#include "rules/actions/overlay/action_overlay.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/geometry_utility.h"

namespace Glimmerax::Algebra::Core::Rules {

ActionOverlay::ActionOverlay(Vector2 from, Vector2 to, float howLong, Color color)
    : m_LPosTarget{{from, 0, 1}, {to, howLong, 1}}, m_howLong(howLong), m_color(color), m_current{from}
{}

void ActionOverlay::StartAction()
{
    m_stopwatch.Start();
    m_current = KeyAt(0);
}

bool ActionOverlay::DoAction()
{
    if (Elapsed() >= m_howLong)
        return false;
    m_current = KeyAt(Elapsed());
    return true;
}

bool ActionOverlay::OnGUI()
{
    if (Elapsed() >= m_howLong)
        return false;
    const Engine::Canvas::SavedState saved;
    Color& tint = Engine::Canvas::State().tint;
    tint = (m_color == CurrentColor ? tint : m_color).WithAlpha(m_current.m_Alpha);
    Draw(m_current.m_P);
    return true;
}

void ActionOverlay::SetFade(float startAlpha, float endAlpha)
{
    m_LPosTarget.front().m_Alpha = m_current.m_Alpha = startAlpha;
    m_LPosTarget.back().m_Alpha = endAlpha;
}

PosTarget ActionOverlay::KeyAt(float time) const
{
    if (m_LPosTarget.size() < 2)
        return m_LPosTarget.empty() ? m_current : m_LPosTarget.front();

    // The search walks back from the last pair and relies on keys in order of time. With keys at
    // 0, 1 and 3 seconds, a time of 2 stays on the pair 1 to 3, and a time of 1 falls to the pair
    // 0 to 1.
    std::size_t segment = m_LPosTarget.size() - 2;
    while (segment > 0 && time <= m_LPosTarget[segment].m_Time)
        --segment;
    const PosTarget& from = m_LPosTarget[segment];
    const PosTarget& to = m_LPosTarget[segment + 1];
    const float length = to.m_Time - from.m_Time;
    // Two keys at the same time would divide by zero, so the later one applies at once.
    const float fraction = length > 0 ? MathUtility::AsPercent((time - from.m_Time) / length) : 1;
    return {Engine::Lerp(from.m_P, to.m_P, fraction), time, Engine::Lerp(from.m_Alpha, to.m_Alpha, fraction)};
}

} // namespace Glimmerax::Algebra::Core::Rules
