/*
 * Draws pictures for a limited time, with the base class supplying position, tint and timing. The
 * constructors reduce a zoom, a rectangle or a tap point to a start, an end and a fixed size, and
 * ScreenRectAt turns the current position and that size into the rectangle to draw in. The
 * variants replace only the drawing or add a sound at the start.
 */
#include "rules/actions/overlay/action_show_texture.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/gui_utility.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr float TapZoom = 2.0F / 3;

// A null picture counts as having no size, so the constructors can multiply by a zoom without
// checking first.
Vector2 SizeOf(const Picture* picture)
{
    return picture ? picture->Size() : Vector2{};
}

const Picture* TapPicture(ActionShowTap::TapType type)
{
    const bool isDouble = type == ActionShowTap::TapType::DoubleTap;
    return Engine::Resources::LoadPicture(isDouble ? "Images/Fx/DoubleTap" : "Images/Fx/Tap");
}

} // namespace

ActionShowTexture::ActionShowTexture(Vector2 position, Vector2 zoom, const Picture* picture, float howLong, Color color)
    : ActionShowTexture(Rect::At(position, zoom * SizeOf(picture)), picture, howLong, color)
{}

// The start and end are the same point, so the picture stands still unless the key frames are
// changed before the start.
ActionShowTexture::ActionShowTexture(const Rect& where, const Picture* picture, float howLong, Color color)
    : ActionOverlay(where.Position(), where.Position(), howLong, color), m_Tex(picture), m_size(where.Size())
{}

ActionShowTexture::ActionShowTexture(Vector2 from, Vector2 to, Vector2 zoom, const Picture* picture, float howLong)
    : ActionOverlay(from, to, howLong), m_Tex(picture), m_size(zoom * SizeOf(picture))
{}

ActionShowTexture::ActionShowTexture(Vector2 position, Vector2 zoom, float startAlpha, float endAlpha,
                                     const Picture* picture, float howLong)
    : ActionShowTexture(position, zoom, picture, howLong)
{
    // The delegated constructor has already made the two keys whose opacity is set here.
    SetFade(startAlpha, endAlpha);
}

void ActionShowTexture::Draw(Vector2 position)
{
    Engine::Canvas::DrawPicture(ScreenRectAt(position), m_Tex);
}

Rect ActionShowTexture::ScreenRectAt(Vector2 position) const
{
    return GUIUtility::AdaptToScreenR(Rect::At(position, m_size));
}

ActionShowTextureFuzzy::ActionShowTextureFuzzy(const Rect& where, const Picture* picture, const Picture* fuzzy,
                                               float howLong, Color color)
    : ActionShowTexture(where, picture, howLong, color), m_fuzzy(fuzzy)
{}

void ActionShowTextureFuzzy::SetClearSpot(float centerX, float centerY, float radiusX, float radiusY)
{
    m_clearSpot = {{centerX, centerY}, {radiusX, radiusY}};
}

void ActionShowTextureFuzzy::Draw(Vector2 position)
{
    // The blurred picture may be taken away or replaced between draws, so this is decided anew
    // each time.
    if (m_fuzzy)
        Engine::Canvas::DrawFocusedPicture(ScreenRectAt(position), m_Tex, m_fuzzy, m_clearSpot);
    else
        ActionShowTexture::Draw(position);
}

// The point is the middle of the picture, not its corner: a picture of 90 by 60 becomes 60 by 40
// and begins 30 to the left of the point and 20 above it.
ActionShowTap::ActionShowTap(Vector2 position, TapType type, float howLong)
    : ActionShowTexture(Rect::Around(position, SizeOf(TapPicture(type)) * TapZoom), TapPicture(type), howLong)
{}

void ActionShowTap::StartAction()
{
    ActionShowTexture::StartAction();
    GameServices::Sounds().PlayClip2D("Sons/SndTic2", 1);
}

} // namespace Glimmerax::Algebra::Core::Rules
