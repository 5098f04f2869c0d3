/*
 * Tells whether a screen area is pressed, released or held in the current frame. Each public
 * function picks a phase and hands it to Test, which checks the points that PointsOf gathers: the
 * matching touches on an iPhone, or the primary pointer elsewhere. Nothing is kept between calls,
 * so every answer is worked out from the input of the moment.
 */
#include "equations/input/mouse_finger.h"

#include "engine/application.h"
#include "engine/input.h"
#include "equations/screen/gui_element.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::MouseFinger {

using namespace Engine;

namespace {

enum class Press { Down, Up, Held };

bool IsInPhase(const Touch& touch, Press press)
{
    // A finger that began or ended in this frame still counts as held; only a cancelled touch does
    // not.
    if (press == Press::Held)
        return touch.phase != TouchPhase::Canceled;
    return touch.phase == (press == Press::Down ? TouchPhase::Began : TouchPhase::Ended);
}

bool PointerIsInPhase(Press press)
{
    if (press == Press::Held)
        return Input::PointerHeld();
    return press == Press::Down ? Input::PointerPressed() : Input::PointerReleased();
}

std::vector<Vector2> PointsOf(Press press)
{
    std::vector<Vector2> points;
    if (Application::Platform() == RuntimePlatform::IPhonePlayer) {
        for (const Touch& touch : Input::Touches()) {
            if (IsInPhase(touch, press))
                points.push_back(touch.position);
        }
    } else if (PointerIsInPhase(press)) {
        points.push_back(Input::PointerPosition());
    }
    return points;
}

bool Test(Press press, const GUIElement& element)
{
    const auto points = PointsOf(press);
    return !points.empty() && element.HitTest(points.front());
}

bool Test(Press press, const Rect& rect)
{
    // With no matching point the list is empty and the answer is false.
    return std::ranges::any_of(PointsOf(press), [&](Vector2 point) { return rect.Contains(point); });
}

} // namespace

bool TestButtonDown(const GUIElement& element)
{
    return Test(Press::Down, element);
}

bool TestButtonUp(const GUIElement& element)
{
    return Test(Press::Up, element);
}

bool TestButtonDown(const Rect& rect)
{
    return Test(Press::Down, rect);
}

bool TestButtonUp(const Rect& rect)
{
    return Test(Press::Up, rect);
}

bool TestButton(const Rect& rect)
{
    return Test(Press::Held, rect);
}

} // namespace Glimmerax::Algebra::Core::MouseFinger
