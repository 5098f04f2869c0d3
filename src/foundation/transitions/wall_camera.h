#pragma once

#include "engine/resources.h"
#include "engine/scenes/scene_object.h"
#include "engine/screen.h"

namespace Glimmerax::Transitions::TumbixWall {

/// Looks straight at the middle of the wall. One unit is one creature block, and y points up.
struct WallCamera {
    /// Half the height of the view.
    float orthographicSize = 5;

    float Aspect() const { return Engine::Screen::Size().x / Engine::Screen::Size().y; }
    Engine::Vector2 ToScreen(Engine::Vector2 point) const
    {
        const Engine::Vector2 half = Engine::Screen::Size() / 2;
        return half + Engine::Vector2{point.x, -point.y} * (half.y / orthographicSize);
    }
};

/// Scales its object to the camera's view.
class FillScreen : public Engine::Component {
public:
    struct Settings {
        WallCamera camera;
        /// Fills again after every frame's updates.
        bool fillAtRuntime = false;
        /// Keeps the proportions of the picture, and does nothing without one.
        bool keepRatio = false;
        const Engine::Picture* picture = nullptr;
        float factor = 1;
    };

    explicit FillScreen(Settings settings) : m_settings(settings) {}

    void Fill();

private:
    void Awake() override { Fill(); }
    void LateUpdate() override;

    Settings m_settings;
};

} // namespace Glimmerax::Transitions::TumbixWall
