#pragma once

#include "engine/canvas/draw_list.h"

#include <optional>
#include <span>
#include <string_view>

namespace Glimmerax::Engine {

/// What applies to everything drawn next. Each component's `OnGUI` starts from these defaults.
struct CanvasState {
    /// Multiplies the colours of pictures and labels.
    Color tint = White;
    TextStyle textStyle;
    Transform transform;
    Layer layer = Layer::Interface;
    /// Within a layer a higher order lies on top; among equals, what was drawn later.
    float order = 0;
};

/// Immediate-mode drawing in screen pixels from the top left corner. A null picture draws nothing.
namespace Canvas {

CanvasState& State();

/// Puts the canvas state back as it was, at the end of a block.
class SavedState {
public:
    SavedState() : m_state(State()) {}
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState() { State() = m_state; }

private:
    CanvasState m_state;
};

/// Turns what is drawn next clockwise about a point of the screen.
void RotateAround(float degrees, Vector2 pivot);

void DrawPicture(const Rect& rect, const Picture* picture);
/// Draws the picture as large as fits, centred and undistorted.
void DrawPictureToFit(const Rect& rect, const Picture* picture);
/// Shows the picture only where the mask, stretched over the whole screen and never turned, is opaque.
void DrawMaskedPicture(const Rect& rect, const Picture* picture, const Picture* mask);
/// Shows `picture` inside the spot, fading to `blurred`, out of focus, around it.
void DrawFocusedPicture(const Rect& rect, const Picture* picture, const Picture* blurred, const ClearSpot& spot);

/// Stretches a frame over the rectangle. Nothing without a frame.
void DrawFrame(const Rect& rect, std::shared_ptr<const FrameImage> frame);

void DrawLabel(const Rect& rect, std::string_view text, const TextStyle& style = State().textStyle);
/// The size of a text. Without a width to wrap at, lines end at line feeds only.
Vector2 MeasureText(std::string_view text, const TextStyle& style = State().textStyle,
                    std::optional<float> wrapWidth = std::nullopt);

/// How much the frame has drawn so far: where what is drawn next begins.
std::size_t DrawnCount();
/// What the frame has drawn since that count, to be drawn again, unchanged, in a later frame.
std::span<const DrawItem> DrawnSince(std::size_t count);
void Redraw(std::span<const DrawItem> items);

} // namespace Canvas
} // namespace Glimmerax::Engine
