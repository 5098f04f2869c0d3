#pragma once

#include "engine/resources.h"
#include "engine/scenes/scene_object.h"

namespace Glimmerax::Algebra {

/// A picture of the background that can turn. Its object's position is its centre on the reference screen.
class SceneryPlane : public Engine::Component {
public:
    explicit SceneryPlane(std::string_view picturePath) : m_picture(Engine::Resources::LoadPicture(picturePath)) {}

    float degrees = 0;

private:
    void OnGUI() override;

    const Engine::Picture* m_picture;
};

/// Makes its object wander about.
class Firefly : public Engine::Component {
public:
    float nervous = 0.8f;

private:
    void FixedUpdate() override;
};

} // namespace Glimmerax::Algebra
