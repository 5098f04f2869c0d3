/*
 * Places a button on the screen once, at construction, and uses that one rectangle both for
 * drawing and for testing releases.
 */
#include "game/play/play_button.h"

#include "engine/canvas/canvas.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Algebra {

using namespace Core;

namespace {

constexpr float RightMargin = 10;
constexpr float Pitch = 1.2f;

Rect PlaceOf(float side, int place)
{
    // Neighbours lie 1.2 sides apart: with a side of 50, place 0 starts 60 units from the right
    // edge and place 1 starts 120 units from it.
    const float x = GUIUtility::RefScreen.x - RightMargin - side * (1 + Pitch * static_cast<float>(place));
    Rect rect = GUIUtility::AdaptToScreenResolutionBasedOnWidth({x, 0, side, side});
    rect.y = rect.height / 5;
    return rect;
}

} // namespace

PlayButton::PlayButton(std::string_view picturePath, float side, int place)
    : m_picture(Engine::Resources::LoadPicture(picturePath)), m_rect(PlaceOf(side, place))
{}

bool PlayButton::IsClicked() const
{
    return isShown && m_picture && MouseFinger::TestButtonUp(m_rect);
}

void PlayButton::Draw() const
{
    if (isShown)
        Engine::Canvas::DrawPicture(m_rect, m_picture);
}

} // namespace Glimmerax::Algebra
