#pragma once

#include "engine/resources.h"
#include "engine/scenes/scene_object.h"

#include <optional>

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

/// The beat of the title page's background. The rays turn by a step at each, and what else moves slowly is seen to
/// move only on a beat too, so that the frames between paint only the swirl again.
class SceneryBeat {
public:
    static constexpr double Length = 0.05;

    /// Whether a beat has begun since the last call. A beat begins halfway between two whole multiples of its length,
    /// where the rays' angle rounds to its next step.
    bool Passed();

private:
    std::optional<long> m_beat;
};

/// Makes its object wander about, seen to move on the background's beat.
class Firefly : public Engine::Component {
public:
    float nervous = 0.8f;

private:
    void FixedUpdate() override;
    void Update() override;

    /// Where it has wandered to, shown at the next beat.
    std::optional<Engine::Vector2> m_place;
    SceneryBeat m_beat;
};

} // namespace Glimmerax::Algebra
