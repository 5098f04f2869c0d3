#pragma once

#include "equations/screen/gui_element.h"

/// Places the elements of a menu's scene. Points are on the reference screen, from its top left corner; the menu fits
/// the pictures to the device's screen when it starts.
namespace Glimmerax::Algebra::SceneLayout {

/// Behind everything, as large as the screen.
Core::GUITexture& AddBackdrop(Engine::Scene& scene, std::string name, std::string_view picturePath);
/// At the picture's own size. A greater depth lies on top.
Core::GUITexture& AddPicture(Engine::Scene& scene, std::string name, std::string_view picturePath,
                             Engine::Vector2 center, float depth = 1);
/// One line for each of the text's, around a point of the device's screen.
Core::GUIText& AddLabel(Engine::SceneObject& object, Engine::Vector2 devicePoint);

/// Changes the face, size and colours of such a label.
void SetFont(Core::GUIText& label, Engine::TextStyle font);

/// The element on the scene's object of that name. Throws when there is none.
template <class Element = Core::GUITexture>
Element& Find(const Engine::Scene& scene, std::string_view name)
{
    if (auto* element = scene.Root().Find(name)->template GetComponent<Element>())
        return *element;
    throw Engine::InvalidOperationException{"The scene object " + std::string{name} + " is of another kind"};
}

/// Scales the picture with the screen's height, so that it keeps its shape.
Core::GUITexture& AdaptByHeight(Core::GUITexture& picture);

} // namespace Glimmerax::Algebra::SceneLayout
