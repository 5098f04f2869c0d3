/*
 * Sets an object's scale from the camera's view, once on waking and, if asked, again after each
 * frame's updates, which lets it follow a change of the screen's shape.
 */
#include "foundation/transitions/wall_camera.h"

namespace Glimmerax::Transitions::TumbixWall {

using namespace Engine;

void FillScreen::Fill()
{
    const float height = 2 * m_settings.camera.orthographicSize * m_settings.factor;
    const float aspect = m_settings.camera.Aspect();
    if (!m_settings.keepRatio) {
        const SceneObject* parent = Object().Parent();
        // A parent scaled to 0 on either axis is ignored, as the division below needs both. With a
        // view of 16 by 10 and a parent scaled by 2, the result is 8 by 5.
        const bool scaledParent = parent && parent->scale.x != 0 && parent->scale.y != 0;
        const Vector2 inherited = scaledParent ? parent->scale : Vector2{1, 1};
        Object().scale = {height * aspect / inherited.x, height / inherited.y};
    } else if (m_settings.picture) {
        const Vector2 picture = m_settings.picture->Size();
        // In portrait the whole picture shrinks by the square of the aspect: at 0.5 a height of 10
        // becomes 2.5.
        Object().scale = Vector2{height * picture.x / picture.y, height} * (aspect < 1 ? aspect * aspect : 1);
    }
}

void FillScreen::LateUpdate()
{
    if (m_settings.fillAtRuntime)
        Fill();
}

} // namespace Glimmerax::Transitions::TumbixWall
