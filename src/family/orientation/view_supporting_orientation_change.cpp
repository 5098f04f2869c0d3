/*
 * Compares the screen's size once a frame and asks for a new layout when the longer side changes,
 * and again whenever the view is shown.
 */
#include "family/orientation/view_supporting_orientation_change.h"

#include "engine/screen.h"

namespace Family {

using namespace Engine;

void ViewSupportingOrientationChange::OnRectTransformDimensionsChange()
{
    // A square screen counts as landscape.
    const auto turned =
        Screen::Width() < Screen::Height() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    // The new value is stored before the call, so a subclass already reads it from
    // `Orientation()`.
    if (std::exchange(m_orientation, turned) != turned)
        ChangeOrientation();
}

Routine ViewSupportingOrientationChange::SetVisibleAnimation(bool visible)
{
    if (visible)
        ChangeOrientation();
    return View::SetVisibleAnimation(visible);
}

void ViewSupportingOrientationChange::LateUpdate()
{
    if (const auto size = Screen::Size(); std::exchange(m_size, size) != size)
        OnRectTransformDimensionsChange();
}

} // namespace Family
