#include "foundation/transitions/screen_transitioners.h"

#include "engine/tasks/waiting.h"
#include "engine/time.h"

namespace Glimmerax::Transitions {

using namespace Engine;

Task<> AnimatorTransitioner::Intro(CancellationToken cancellation)
{
    m_animator.SetTrigger(m_introTrigger);
    return Delay(introDuration, std::move(cancellation));
}

Task<> AnimatorTransitioner::Outro(CancellationToken cancellation)
{
    m_animator.SetTrigger(m_outroTrigger);
    return Delay(outroDuration, std::move(cancellation));
}

Task<> ViewTransitioner::Play(bool visible, float duration)
{
    // Before the first frame the window shows nothing that a cover could hide: it is there at once.
    if (visible && Time::FrameCount() == 0) {
        m_view->Initialize(true);
        co_return;
    }
    m_view->SetVisible(visible);
    co_await Delay(duration);
}

} // namespace Glimmerax::Transitions
