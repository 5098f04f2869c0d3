/*
 * Places pictures and labels on the canvas and tests points against them. Object positions run
 * upward from the bottom left while the canvas runs downward from the top left, so GetCanvasRect
 * flips the vertical axis. Drawing and HitTest share that rectangle.
 */
#include "equations/screen/gui_element.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "equations/screen/geometry_utility.h"

namespace Glimmerax::Algebra::Core {

using namespace Engine;

namespace {

constexpr Vector2 LabelSize{200, 100};
/// Depths that differ by less than this keep the order of the scene.
constexpr float DepthStep = 0.1f;

// Doubling makes the neutral 0.5 a full tint of 1, and 0.25 a half. Values above 0.5 are cut to 1,
// so a colour can darken but not brighten.
Color TintOf(Color color)
{
    using MathUtility::AsPercent;
    return {AsPercent(2 * color.r), AsPercent(2 * color.g), AsPercent(2 * color.b), AsPercent(2 * color.a)};
}

} // namespace

bool GUIElement::HitTest(Vector2 point) const
{
    return GeometryUtility::SquareDist(point, GetCanvasRect()) <= 0;
}

GUITexture& GUITexture::Create(Scene& scene, std::string name, std::string_view picturePath, const Rect& pixelInset,
                               float depth, Vector2 position)
{
    SceneObject& object = scene.CreateObject(std::move(name));
    object.position = position;
    object.scale = {0, 0};
    object.depth = depth;
    auto& element = object.AddComponent<GUITexture>();
    element.texture = Resources::LoadPicture(picturePath);
    element.pixelInset = pixelInset;
    return element;
}

Rect GUITexture::GetScreenRect() const
{
    // On a 1000 by 800 screen, position (0.5, 0.5) and inset {-50, -20, 100, 40} give 100 by 40
    // around (500, 400). A scale of 1 doubles that about the same centre.
    return Rect::Around(Object().position * Screen::Size() + pixelInset.Center(),
                        pixelInset.Size() * (Vector2{1, 1} + Object().scale));
}

Rect GUITexture::GetCanvasRect() const
{
    Rect rect = GetScreenRect();
    rect.y = Screen::Size().y - rect.Bottom();
    return rect;
}

void GUITexture::OnGUI()
{
    CanvasState& canvas = Canvas::State();
    canvas.layer = Layer::Scenery;
    // Rounds to steps, so 0.48 and 0.52 both become 0.5 and tie.
    canvas.order = std::nearbyint(Object().depth / DepthStep) * DepthStep;
    canvas.tint = TintOf(color);
    const Rect rect = GetCanvasRect();
    if (degrees != 0)
        Canvas::RotateAround(degrees, rect.Center());
    Canvas::DrawPicture(rect, texture);
}

Rect GUIText::GetCanvasRect() const
{
    // The size is fixed, so the area that is hit does not follow the length of the text.
    return Rect::At(Vector2{Object().position.x, 1 - Object().position.y} * Screen::Size(), LabelSize);
}

void GUIText::OnGUI()
{
    Canvas::DrawLabel(GetCanvasRect(), text, style);
}

} // namespace Glimmerax::Algebra::Core
