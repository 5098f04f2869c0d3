#pragma once

#include "engine/canvas/draw_list.h"
#include "engine/scenes/scene.h"

namespace Glimmerax::Algebra::Core {

/// A picture or a text laid over the screen, of which menus and backgrounds are made. Its object's position is a
/// fraction of the screen from the bottom left corner.
class GUIElement : public Engine::Component {
public:
    /// Where it shows, in device pixels from the top left.
    virtual Engine::Rect GetCanvasRect() const = 0;
    /// Whether a point, measured likewise, is on it or on its edge. A hidden element is hit too.
    bool HitTest(Engine::Vector2 point) const;
};

/// A picture behind everything that the drawing pass adds; among such pictures, a greater depth lies on top.
/// It shows while it is enabled. Its object's scale adds to its size: 0 is the inset's size, 1 is twice that.
class GUITexture : public GUIElement {
public:
    /// The colour that leaves the picture as it is.
    static constexpr Engine::Color Neutral{0.5f, 0.5f, 0.5f, 0.5f};

    /// Makes an object of that name with a picture at its inset's size.
    static GUITexture& Create(Engine::Scene& scene, std::string name, std::string_view picturePath,
                              const Engine::Rect& pixelInset, float depth = 0, Engine::Vector2 position = {0, 0});

    Engine::Rect GetCanvasRect() const override;
    /// Where it shows, in device pixels from the bottom left.
    Engine::Rect GetScreenRect() const;

    const Engine::Picture* texture = nullptr;
    Engine::Color color = Neutral;
    /// The picture's lower left corner, from the object's position with y upward, and its size; in device pixels.
    Engine::Rect pixelInset;
    /// Turns the picture clockwise about its centre; it is hit where it would lie unturned.
    float degrees = 0;

private:
    void OnGUI() override;
};

/// A label whose top left corner is at its object's position.
class GUIText : public GUIElement {
public:
    Engine::Rect GetCanvasRect() const override;

    std::string text;
    Engine::TextStyle style;

private:
    void OnGUI() override;
};

} // namespace Glimmerax::Algebra::Core
