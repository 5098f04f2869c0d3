/*
 * Converts reference points to screen pixels, queues pointer events and runs a frame after each,
 * so that the game handles one before the next arrives. The last pixel is kept because a release
 * needs a position too.
 */
#include "autoplay/finger.h"

#include "engine/runtime.h"
#include "equations/cards/card_metrics.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Autoplay {

using namespace Algebra::Core;

namespace {

/// Beyond the distance that starts a drag on any screen.
constexpr Vector2 Tug{40, 0};

Engine::InputQueue& Input()
{
    return Engine::Runtime::Current().input;
}

/// Where the finger is while it holds a card over that point.
Vector2 Below(Vector2 point)
{
    return point + GUIUtility::AdaptScreenToIpad({0, CardMetrics::Current().cardFingerDistanceY});
}

} // namespace

void Finger::Press(Vector2 point)
{
    m_pixel = GUIUtility::AdaptToScreen(point);
    Input().PressPointer(m_pixel);
    Wait();
}

void Finger::MoveTo(Vector2 point)
{
    m_pixel = GUIUtility::AdaptToScreen(point);
    Input().MovePointer(m_pixel);
    Wait();
}

void Finger::DragTo(Vector2 point)
{
    MoveTo(Below(point));
}

void Finger::Release()
{
    Input().ReleasePointer(m_pixel);
    Wait();
}

void Finger::ReleaseAt(Vector2 point)
{
    // Only the stored pixel changes here. No move is queued, so the new position reaches the game
    // together with the release.
    m_pixel = GUIUtility::AdaptToScreen(Below(point));
    Release();
}

void Finger::Wait(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        m_runFrame();
}

void Finger::StartDragAt(Vector2 point)
{
    Press(point);
    // The tug starts from the pressed point itself, without the finger offset that `DragTo` adds.
    MoveTo(point + Tug);
}

void Finger::Tap(Vector2 point)
{
    Press(point);
    Release();
    Wait();
}

} // namespace Glimmerax::Autoplay
