/*
 * Writes captions on or beside buttons in a size that suits them. The overload with a key looks up
 * the text and passes it on to the one with a rectangle, which picks a font, measures the text,
 * places it and draws it.
 */
#include "game/menus/button_captions.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "game/texts/font_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

/// The share of a button that lies inside its rim.
constexpr float FaceWidth = 0.86f;
/// A caption below its button may be so many times as wide.
constexpr float WidthBelow = 2;

Vector2 CaptionPosition(const Rect& button, Vector2 size, ButtonCaptions::TextAlignment alignment)
{
    using enum ButtonCaptions::TextAlignment;
    switch (alignment) {
    case Centered: return button.Center() - size / 2;
    // A caption under a button near the right edge is pushed left until it fits. With the button's
    // middle at 900, a text 300 wide and a screen of 1000, it starts at 700 instead of 750.
    case Below: return {std::min(button.Center().x - size.x / 2, Screen::Size().x - size.x), button.Bottom()};
    case BelowRight: return {button.Right() - size.x, button.Bottom()};
    }
    throw InvalidOperationException{fmt::format("Invalid state: {}", static_cast<int>(alignment))};
}

} // namespace

void ButtonCaptions::DrawButtonText(const Core::GUITexture& button, std::string_view key, TextAlignment alignment,
                                    float angle) const
{
    DrawButtonText(button.GetCanvasRect(), m_fontManager.Get(key), alignment, angle);
}

void ButtonCaptions::DrawButtonText(const Rect& button, std::string_view text, TextAlignment alignment,
                                    float angle) const
{
    const bool centered = alignment == TextAlignment::Centered;
    TextStyle style = m_fontManager.GetFontTitle(3);
    // The larger title font stays while the text is under half the button's width and five sixths
    // of its height. On a button of 200 by 60, a text 110 wide is refitted, into 172 by 60 when
    // centred or 400 by 60 below.
    if (const Vector2 large = Canvas::MeasureText(text, style);
        large.x >= button.width / 2 || large.y >= button.height * 5 / 6) {
        const Vector2 room{button.width * (centered ? FaceWidth : WidthBelow), button.height};
        style = m_fontManager.GetFontToFit(FontManager::Type::Title, 2, text, room);
    }

    // Measured again, since the style may have changed.
    const Vector2 size = Canvas::MeasureText(text, style);
    const Vector2 position = CaptionPosition(button, size, alignment);
    const Canvas::SavedState saved;
    if (centered && angle != 0)
        Canvas::RotateAround(angle, position);
    Canvas::DrawLabel(Rect::At(position, size), text, style);
}

} // namespace Glimmerax::Algebra
