#pragma once

#include "engine/geometry.h"
#include "engine/resources.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Glimmerax::Engine {

/// Characters that a font lacks come from the others, and from a CJK font.
enum class Font { Title, Body };

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };

struct TextStyle {
    Font font = Font::Body;
    /// In screen pixels.
    float size = 13;
    Color color = White;
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// Breaks lines at the width of the label's rectangle. Text is never clipped.
    bool wordWrap = true;
    /// A rim that keeps the letters readable on any ground; none while transparent.
    Color outline;

    bool operator==(const TextStyle&) const = default;
};

/// An ellipse in fractions of a picture. Its centre is measured from the bottom left corner.
struct ClearSpot {
    Vector2 center;
    Vector2 radius;

    bool operator==(const ClearSpot&) const = default;
};

/// Layers are shown from first to last; screens with controls lie between `Interface` and `Cover`.
enum class Layer { Scenery, Interface, Cover };

struct PictureDrawing {
    const Picture* picture = nullptr;
    bool operator==(const PictureDrawing&) const = default;
};

struct MaskedDrawing {
    const Picture* picture = nullptr;
    const Picture* mask = nullptr;
    bool operator==(const MaskedDrawing&) const = default;
};

struct FocusedDrawing {
    const Picture* picture = nullptr;
    const Picture* blurred = nullptr;
    ClearSpot spot;
    bool operator==(const FocusedDrawing&) const = default;
};

/// A picture made while the program runs, such as a frame of a video. Only the platform that made it reads its pixels.
class FrameImage {
public:
    virtual ~FrameImage() = default;
    /// In pixels.
    virtual Vector2 Size() const = 0;
};

/// Each new frame is a new image: the same image is the same picture.
struct FrameDrawing {
    std::shared_ptr<const FrameImage> frame;
    bool operator==(const FrameDrawing&) const = default;
};

struct LabelDrawing {
    std::string text;
    TextStyle style;
    bool operator==(const LabelDrawing&) const = default;
};

/// One thing on the screen.
struct DrawItem {
    std::variant<PictureDrawing, MaskedDrawing, FocusedDrawing, LabelDrawing, FrameDrawing> content;
    /// In screen pixels, before `transform`.
    Rect rect;
    Color tint = White;
    Transform transform;
    Layer layer = Layer::Interface;
    float order = 0;

    /// Null for a label or a frame.
    const Picture* GetPicture() const;
    /// Null for a picture.
    const LabelDrawing* GetLabel() const { return std::get_if<LabelDrawing>(&content); }
    bool operator==(const DrawItem&) const = default;
};

/// What one frame shows, from back to front.
using DrawList = std::vector<DrawItem>;

} // namespace Glimmerax::Engine
