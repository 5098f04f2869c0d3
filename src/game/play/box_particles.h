#pragma once

#include "engine/canvas/particles.h"
#include "equations/cards/card.h"

namespace Glimmerax::Algebra {

/// The sparks that mark every box on the board: warm around one that is face up, cold around a turned one.
/// They are copies of the scene's emitter "ParticleCaisseSeule"; in a scene without it there are none.
class BoxParticles {
public:
    /// Gives each of these boxes an emitter, and stops the others.
    void Attach(std::vector<Core::CardPtr> boxes);
    /// Moves the emitters to where their boxes were last drawn.
    void Follow();
    void Hide();

private:
    void CreateMissingEmitters();

    std::vector<Core::CardPtr> m_boxes;
    std::vector<Engine::Handle<Engine::ParticleEmitter>> m_emitters;
};

} // namespace Glimmerax::Algebra
