#pragma once

#include "engine/screen.h"
#include "equations/screen/gui_element.h"

namespace Glimmerax::Algebra {

/// Makes a picture that is placed at the middle of the screen cover all of it, keeping its proportions.
class GuiTextureRatioFitter : public Engine::Component {
public:
    explicit GuiTextureRatioFitter(Core::GUITexture& background) : m_background(background) {}

private:
    void Start() override
    {
        Engine::Rect& inset = m_background->pixelInset;
        const Engine::Vector2 screen = Engine::Screen::Size();
        const float factor = std::max(screen.y / inset.height, screen.x / inset.width);
        const Engine::Vector2 size{std::ceil(inset.width * factor), std::ceil(inset.height * factor)};
        inset = Engine::Rect::At({-std::floor(size.x / 2), -std::floor(size.y / 2)}, size);
    }

    Engine::Handle<Core::GUITexture> m_background;
};

} // namespace Glimmerax::Algebra
