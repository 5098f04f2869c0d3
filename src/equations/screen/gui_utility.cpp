/*
 * Converts between the reference layout, RefScreen, and the real screen, and draws text placed by
 * its measured size. The conversions differ in whether they stretch the axes separately or keep a
 * rectangle's shape. The drawing functions return the measured size, without the slack added for
 * the label.
 */
#include "equations/screen/gui_utility.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"

namespace Glimmerax::Algebra::Core::GUIUtility {

using namespace Engine;

namespace {

constexpr Vector2 CornerMargin{20, 20};
/// Room beyond the measured size, so that rounding never wraps a label.
constexpr Vector2 LabelSlack{20, 10};

Vector2 ScreenCentre()
{
    return {std::floor(Screen::Size().x / 2), std::floor(Screen::Size().y / 2)};
}

void DrawAt(Vector2 position, Vector2 size, std::string_view text)
{
    // The slack extends the label to the right and downward; the position still comes from the
    // bare size, so the text does not shift.
    Canvas::DrawLabel(Rect::At(position, size + LabelSlack), text);
}

} // namespace

Rect VisibleScreenFullScreen()
{
    return Screen::Bounds();
}

float AdaptScreenWidthFactor()
{
    return Screen::Size().x / RefScreen.x;
}

float AdaptScreenHeightFactor()
{
    return Screen::Size().y / RefScreen.y;
}

Vector2 GetZoomScreen()
{
    return {AdaptScreenWidthFactor(), AdaptScreenHeightFactor()};
}

float GetScreenRefRatio()
{
    // Is 1 when the screen has the reference's shape and below 1 when it is wider: factors of 2
    // and 1.5 give 0.75.
    return AdaptScreenHeightFactor() / AdaptScreenWidthFactor();
}

Vector2 AdaptToScreen(Vector2 point)
{
    return point * GetZoomScreen();
}

Vector2 AdaptScreenToIpad(Vector2 point)
{
    return {point.x / AdaptScreenWidthFactor(), point.y / AdaptScreenHeightFactor()};
}

Rect AdaptToScreenR(const Rect& rect)
{
    // Stretches the axes separately: with factors 2 and 1.5, a square of 100 becomes 200 by 150.
    return Rect::At(AdaptToScreen(rect.Position()), AdaptToScreen(rect.Size()));
}

Rect AdaptToScreenResolutionBasedOnHeight(const Rect& rect)
{
    // The centre moves with both factors but the size takes the height's alone, so with 2 and 1.5
    // a square of 100 becomes 150 by 150.
    return Rect::Around(AdaptToScreen(rect.Center()), rect.Size() * AdaptScreenHeightFactor());
}

Rect AdaptToScreenResolutionBasedOnWidth(const Rect& rect)
{
    return Rect::Around(AdaptToScreen(rect.Center()), rect.Size() * AdaptScreenWidthFactor());
}

Rect ResizeRectToKeepRatio(bool center, const Rect& rect)
{
    const float ratio = GetScreenRefRatio();
    // The result stays in reference units. At a ratio of 0.75 the layout shrinks to three
    // quarters, and the shift of an eighth of RefScreen.x centres it horizontally; nothing is
    // shifted vertically.
    const Vector2 shift{center ? (1 - ratio) * RefScreen.x / 2 : 0, 0};
    return Rect::At(rect.Position() * ratio + shift, rect.Size() * ratio);
}

Rect CenterToScreenKeepRatio(const Rect& rect, float ratio)
{
    // The ratio is width over height. A 400 by 300 rectangle with ratio 2 gets height min(300,
    // 200), so 400 by 200, placed relative to the rectangle's own corner.
    const float height = std::min(rect.height, rect.width / ratio);
    return Rect::Around(rect.Size() / 2, {height * ratio, height});
}

Rect ExpandRectAtBottom(const Rect& rect)
{
    // Flips the vertical axis, then adds half the height below: y 100 and height 40 on a screen
    // 800 high give y 660 and height 60.
    return {rect.x, Screen::Size().y - rect.Bottom(), rect.width, rect.height * 1.5f};
}

Vector2 MeasureString(std::string_view text)
{
    return Canvas::MeasureText(text);
}

Vector2 DrawTextCentered(std::string_view text)
{
    const Vector2 size = MeasureString(text);
    DrawAt(ScreenCentre() - size / 2, size, text);
    return size;
}

Vector2 DrawTextXCentered(std::string_view text, float y)
{
    const Vector2 size = MeasureString(text);
    DrawAt({ScreenCentre().x - size.x / 2, y}, size, text);
    return size;
}

Vector2 DrawTextBottomRight(std::string_view text)
{
    const Vector2 size = MeasureString(text);
    // The margin leaves room for the slack: 20 to the right fits exactly, and 10 below fits with
    // 10 to spare.
    DrawAt(Screen::Size() - size - CornerMargin, size, text);
    return size;
}

} // namespace Glimmerax::Algebra::Core::GUIUtility
