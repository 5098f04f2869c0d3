/*
 * Places a particle emitter at a point of the reference screen, plays it, and stops it once its
 * time has run out. The centre is converted to world units once, in the constructor, and later
 * placements are offsets from it. The circling variant runs the base step first and moves the
 * emitter only while that step reports that it is still running.
 */
#include "rules/actions/action_particle.h"

#include "engine/screen.h"
#include "equations/screen/gui_utility.h"

namespace Glimmerax::Algebra::Core::Rules {

Vector2 ReferenceToWorld(Vector2 point)
{
    const Vector2 fromMiddle = GUIUtility::AdaptToScreen(point) - Engine::Screen::Size() / 2;
    const float unitsPerPixel = Engine::ParticleEmitter::WorldHeight / Engine::Screen::Size().y;
    // The middle of the screen maps to {0, 0}, and y changes sign because it grows downwards on
    // the screen but upwards in the world.
    return fromMiddle * Vector2{unitsPerPixel, -unitsPerPixel};
}

ActionParticle::ActionParticle(Engine::Handle<Engine::ParticleEmitter> emitter, float howLong, Vector2 center)
    : m_emitter(std::move(emitter)), m_howLong(howLong), m_center(ReferenceToWorld(center))
{}

void ActionParticle::StartAction()
{
    m_stopwatch.Start();
    PlaceEmitter({0, 0});
    if (m_emitter)
        m_emitter->Play();
}

bool ActionParticle::DoAction()
{
    if (m_stopwatch.Elapsed() <= m_howLong)
        return true;
    EndAction();
    return false;
}

void ActionParticle::EndAction()
{
    if (m_emitter)
        m_emitter->Stop();
}

void ActionParticle::PlaceEmitter(Vector2 offset) const
{
    if (m_emitter)
        m_emitter->Object().position = m_center + offset;
}

void ActionParticleWizz::StartAction()
{
    // The base start puts the emitter on the centre, so the orbit position has to be set after it.
    ActionParticle::StartAction();
    PlaceOnOrbit();
}

bool ActionParticleWizz::DoAction()
{
    constexpr float RadiansPerSecond = 5 * Engine::Pi;
    constexpr float GrowthPerSecond = 0.1F;
    if (!ActionParticle::DoAction())
        return false;
    // That is 2.5 turns per second, while the radius grows from 0.75 to 0.85 in the first second.
    m_theta += RadiansPerSecond * Engine::Time::Delta();
    m_radius += GrowthPerSecond * Engine::Time::Delta();
    PlaceOnOrbit();
    return true;
}

void ActionParticleWizz::PlaceOnOrbit() const
{
    PlaceEmitter(Vector2{std::cos(m_theta), std::sin(m_theta)} * m_radius);
}

} // namespace Glimmerax::Algebra::Core::Rules
