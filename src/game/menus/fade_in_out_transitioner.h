#pragma once

#include "engine/event.h"
#include "engine/scenes/scene_object.h"

namespace Glimmerax::Algebra {

/// Fades the screen to black when told to, and back in whenever a scene of the game has loaded. A host's scene comes
/// in by a transition of its own: the black goes at once as it loads, rather than hide it.
class FadeInOutTransitioner : public Engine::Component {
public:
    /// A fader on an object of its own, which outlives the scenes.
    static FadeInOutTransitioner& Create();

    void FadeIn() { Restart(Direction::In); }
    void FadeOut() { Restart(Direction::Out); }
    bool IsFadeCompleted() const { return m_fadeCompleted; }

private:
    enum class Direction { In, Out };

    void OnEnable() override;
    void OnDisable() override { m_sceneLoaded.Dispose(); }
    void OnGUI() override;
    void Restart(Direction direction);
    void Uncover();

    Direction m_direction = Direction::Out;
    double m_startTime = 0;
    bool m_fadeCompleted = false;
    Engine::Subscription m_sceneLoaded;
};

} // namespace Glimmerax::Algebra
