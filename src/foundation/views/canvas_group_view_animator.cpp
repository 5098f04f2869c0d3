/*
 * Fades the group in a routine that is stepped once a frame, with the canvas switched on before a
 * showing and off only after a hiding has ended.
 */
#include "foundation/views/canvas_group_view_animator.h"

#include "engine/time.h"

namespace Glimmerax::Views::Spinners {

using namespace Engine;

void CanvasGroupViewAnimator::Initialize(bool visible)
{
    m_group.SetOpacity(visible ? 1 : 0);
    ShowCanvas(visible);
}

Routine CanvasGroupViewAnimator::SetVisibleAnimation(bool visible)
{
    StopAllRoutines();
    StartRoutine(Fade(visible));
    co_return;
}

Routine CanvasGroupViewAnimator::Fade(bool visible)
{
    const float from = m_group.Opacity();
    const float to = visible ? 1 : 0;
    // The time shrinks with the way left: from opacity 0.25 to 1, at the default duration of 0.4,
    // the fade takes 0.3 seconds.
    const float fadeTime = std::abs(to - from) * duration;
    if (visible)
        ShowCanvas(true);
    for (float elapsed = 0; elapsed < fadeTime;) {
        elapsed += Time::Delta();
        m_group.SetOpacity(Lerp(from, to, Evaluate(animationCurve, elapsed, fadeTime)));
        co_yield WaitForNextFrame{};
    }
    // Sets the exact end, even when the curve stops short of 1 or the loop never ran because there
    // was no way to go.
    Initialize(visible);
}

void CanvasGroupViewAnimator::ShowCanvas(bool visible) const
{
    if (m_canvas)
        m_canvas->SetVisible(visible);
}

} // namespace Glimmerax::Views::Spinners
