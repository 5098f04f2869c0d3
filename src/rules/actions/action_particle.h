#pragma once

#include "engine/canvas/particles.h"
#include "equations/cards/card.h"
#include "rules/actions/action_base.h"
#include "rules/actions/stopwatch.h"

namespace Glimmerax::Algebra::Core::Rules {

/// A point of the reference screen, in the world units in which particle emitters are placed.
Vector2 ReferenceToWorld(Vector2 point);

/// Lets an emitter spray at a point for a while. An emitter that is missing or gone does nothing.
class ActionParticle : public ActionBase {
public:
    ActionParticle(Engine::Handle<Engine::ParticleEmitter> emitter, float howLong, Vector2 center);

    void StartAction() override;
    bool DoAction() override;
    void EndAction() override;

protected:
    /// Puts the emitter that many world units off the centre.
    void PlaceEmitter(Vector2 offset) const;

private:
    Engine::Handle<Engine::ParticleEmitter> m_emitter;
    float m_howLong;
    Vector2 m_center;
    Stopwatch m_stopwatch;
};

/// The same with an emitter that circles the point, slowly spiralling outwards.
class ActionParticleWizz : public ActionParticle {
public:
    using ActionParticle::ActionParticle;

    void StartAction() override;
    bool DoAction() override;

private:
    void PlaceOnOrbit() const;

    float m_radius = 0.75F;
    float m_theta = -2 * Engine::Pi / 3;
};

} // namespace Glimmerax::Algebra::Core::Rules
