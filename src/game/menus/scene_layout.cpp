/*
 * Creates the pictures and labels of a menu's scene, turning points measured from the top left
 * into each element's own placement. Pictures stay in reference units until AdaptByHeight rescales
 * them, while labels are placed for the device's screen at once.
 */
#include "game/menus/scene_layout.h"

#include "engine/screen.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Algebra::SceneLayout {

using namespace Engine;
using namespace Core;

GUITexture& AddBackdrop(Scene& scene, std::string name, std::string_view picturePath)
{
    constexpr float Farthest = -10;
    return GUITexture::Create(scene, std::move(name), picturePath, Rect::Around({}, GUIUtility::RefScreen), Farthest,
                              {0.5f, 0.5f});
}

GUITexture& AddPicture(Scene& scene, std::string name, std::string_view picturePath, Vector2 center, float depth)
{
    GUITexture& element = GUITexture::Create(scene, std::move(name), picturePath, {}, depth);
    // An inset's y runs upwards, so a centre 100 below the top becomes RefScreen.y - 100. Without
    // a texture the rect is empty.
    element.pixelInset = Rect::Around({center.x, GUIUtility::RefScreen.y - center.y},
                                      element.texture ? element.texture->Size() : Vector2{});
    return element;
}

GUIText& AddLabel(SceneObject& object, Vector2 devicePoint)
{
    auto& label = object.AddComponent<GUIText>();
    const Vector2 corner = devicePoint - label.GetCanvasRect().Size() / 2;
    // A fraction of the screen, with y upwards: a corner a quarter of the way down gives 0.75.
    object.position = {corner.x / Screen::Size().x, 1 - corner.y / Screen::Size().y};
    SetFont(label, {});
    return label;
}

void SetFont(GUIText& label, TextStyle font)
{
    font.alignment = TextAlignment::MiddleCenter;
    font.wordWrap = false;
    label.style = font;
}

GUITexture& AdaptByHeight(GUITexture& picture)
{
    // Scales whatever inset it finds, so a second call would scale the picture twice.
    picture.pixelInset = GUIUtility::AdaptToScreenResolutionBasedOnHeight(picture.pixelInset);
    return picture;
}

} // namespace Glimmerax::Algebra::SceneLayout
