/*
 * Draws the title background's turning planes and lets the fireflies wander. Movement is worked
 * out at its own pace, but SceneryBeat decides when a firefly's new place is shown.
 */
#include "game/menus/title/scenery.h"

#include "engine/canvas/canvas.h"
#include "engine/random.h"
#include "engine/time.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Algebra {

using namespace Engine;

void SceneryPlane::OnGUI()
{
    if (!m_picture)
        return;
    const Rect rect = Core::GUIUtility::AdaptToScreenResolutionBasedOnHeight(
        Rect::Around(Object().position, m_picture->Size() * Object().scale));
    Canvas::State().layer = Layer::Scenery;
    Canvas::State().order = Object().depth;
    if (degrees != 0)
        Canvas::RotateAround(degrees, rect.Center());
    Canvas::DrawPicture(rect, m_picture);
}

bool SceneryBeat::Passed()
{
    // With a length of 0.05, 0.12 s falls in beat 2 and 0.13 s in beat 3. The first call passes,
    // as no beat is stored yet; several beats missed between calls count as one.
    const auto beat = static_cast<long>(std::floor(Time::Now() / Length + 0.5));
    return std::exchange(m_beat, beat) != beat;
}

void Firefly::FixedUpdate()
{
    constexpr float Jitter = 0.2f;
    constexpr float Stride = 6;
    // Continues from m_place, because the object's position lags behind until the next beat.
    m_place = m_place.value_or(Object().position) +
              Vector2{Random::Range(-Jitter, Jitter), Random::Range(-Jitter, Jitter)} * nervous * Stride;
}

void Firefly::Update()
{
    if (m_beat.Passed() && m_place)
        Object().position = *m_place;
}

} // namespace Glimmerax::Algebra
