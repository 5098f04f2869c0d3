/*
 * Turns drawing calls into items at the end of the current runtime's draw list. The draw functions
 * check their picture, frame or text and pass the content to Record, which stamps it with the
 * tint, transform, layer and order of that moment. Changing the canvas state later therefore
 * leaves recorded items as they are.
 */
#include "engine/canvas/canvas.h"

#include "engine/runtime.h"

namespace Glimmerax::Engine {

const Picture* DrawItem::GetPicture() const
{
    return std::visit(
        [](const auto& drawing) -> const Picture* {
            // Labels and frames have no `picture` member, so for them the null below is chosen at
            // compile time.
            if constexpr (requires { drawing.picture; })
                return drawing.picture;
            return nullptr;
        },
        content);
}

namespace Canvas {
namespace {

void Record(const Rect& rect, decltype(DrawItem::content) content)
{
    const CanvasState& state = State();
    // A single NaN or infinite number spoils the whole sum, so one test covers all four.
    if (state.tint.a > 0 && std::isfinite(rect.x + rect.y + rect.width + rect.height))
        Runtime::Current().drawList.push_back(
            {std::move(content), rect, state.tint, state.transform, state.layer, state.order});
}

} // namespace

CanvasState& State()
{
    return Runtime::Current().canvas;
}

void RotateAround(float degrees, Vector2 pivot)
{
    Transform& transform = State().transform;
    // The angles add up, and the earlier shift is itself turned about the pivot, so the new turn
    // comes on top of those already set.
    transform = {transform.degrees + degrees, Transform{degrees, pivot}.Apply(transform.shift - pivot)};
}

void DrawPicture(const Rect& rect, const Picture* picture)
{
    if (picture)
        Record(rect, PictureDrawing{picture});
}

void DrawFrame(const Rect& rect, std::shared_ptr<const FrameImage> frame)
{
    if (frame)
        Record(rect, FrameDrawing{std::move(frame)});
}

void DrawPictureToFit(const Rect& rect, const Picture* picture)
{
    if (!picture)
        return;
    const Vector2 size = picture->Size();
    // The smaller ratio wins: a 200 by 100 picture in a 100 by 100 rectangle is scaled by 0.5 to
    // 100 by 50.
    DrawPicture(Rect::Around(rect.Center(), size * std::min(rect.width / size.x, rect.height / size.y)), picture);
}

void DrawMaskedPicture(const Rect& rect, const Picture* picture, const Picture* mask)
{
    if (picture && mask)
        Record(rect, MaskedDrawing{picture, mask});
    else
        DrawPicture(rect, picture);
}

void DrawFocusedPicture(const Rect& rect, const Picture* picture, const Picture* blurred, const ClearSpot& spot)
{
    if (picture && blurred)
        Record(rect, FocusedDrawing{picture, blurred, spot});
    else
        DrawPicture(rect, picture);
}

void DrawLabel(const Rect& rect, std::string_view text, const TextStyle& style)
{
    if (!text.empty())
        Record(rect, LabelDrawing{std::string{text}, style});
}

Vector2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> wrapWidth)
{
    return Runtime::Current().platform.Display().MeasureText(text, style, wrapWidth);
}

std::size_t DrawnCount()
{
    return Runtime::Current().drawList.size();
}

std::span<const DrawItem> DrawnSince(std::size_t count)
{
    // Points into the draw list itself, so further drawing can invalidate it: copy the items to
    // keep them.
    return std::span{Runtime::Current().drawList}.subspan(count);
}

void Redraw(std::span<const DrawItem> items)
{
    DrawList& drawList = Runtime::Current().drawList;
    // The items must not lie in the draw list itself, because a vector cannot insert a range of
    // its own elements.
    drawList.insert(drawList.end(), items.begin(), items.end());
}

} // namespace Canvas
} // namespace Glimmerax::Engine
