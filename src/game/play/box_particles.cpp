/*
 * Keeps a pool of particle emitters and pairs them with the boxes by index. Attach replaces the
 * boxes, tops the pool up, stops every emitter and lets Follow start those it needs; later calls
 * of Follow move and resize them. The pool never shrinks, so emitters beyond the number of boxes
 * simply stay stopped.
 */
#include "game/play/box_particles.h"

#include "engine/scenes/scene_manager.h"
#include "equations/cards/card_metrics.h"
#include "rules/actions/action_particle.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using Core::Rules::ReferenceToWorld;

namespace {

constexpr Color Yellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

Gradient ColoursOf(const Core::Card& box)
{
    if (box.isRecto)
        return {{{0, Yellow}, {0.25f, Red}, {0.5f, Yellow}, {0.75f, Red}, {1, Yellow}}};
    return {{{0, Green}, {0.25f, Blue}, {0.5f, Blue}, {0.75f, Blue}, {1, Green}}};
}

} // namespace

void BoxParticles::Attach(std::vector<Core::CardPtr> boxes)
{
    m_boxes = std::move(boxes);
    CreateMissingEmitters();
    // Follow sets colours only on an emitter that is not playing. Without this stop, an emitter
    // passed on to another box, or to one turned since, would keep its old colours.
    Hide();
    Follow();
}

void BoxParticles::CreateMissingEmitters()
{
    if (m_emitters.size() >= m_boxes.size())
        return;
    const auto original = Scenes().FindObject("ParticleCaisseSeule");
    const auto* model = original ? original->GetComponent<ParticleEmitter>() : nullptr;
    // Without a model the pool stays as it is, and Follow serves only as many boxes as there are
    // emitters.
    while (model && m_emitters.size() < m_boxes.size()) {
        SceneObject& copy = original->CreateChild("BoxSparks");
        copy.depth = original->depth;
        m_emitters.emplace_back(copy.AddComponent<ParticleEmitter>(model->settings));
    }
}

void BoxParticles::Follow()
{
    constexpr Vector2 HalfCard{Core::CardMetrics::NaturalCardSize / 2, Core::CardMetrics::NaturalCardSize / 2};
    for (std::size_t index = 0; index < std::min(m_boxes.size(), m_emitters.size()); ++index) {
        ParticleEmitter& emitter = *m_emitters[index];
        const Core::Card& box = *m_boxes[index];
        // Until it has been drawn, a card does not know where it is.
        if (box.GetGlobalPos() == Vector2{})
            continue;
        // The global position is a corner of the card, half a scaled card away from the centre on
        // each axis.
        const Vector2 centre = box.GetGlobalPos() + HalfCard * box.globalScale;
        emitter.Object().position = ReferenceToWorld(centre);
        // The sparks rise from the card's rim: a box written in ink would be lost among them.
        emitter.settings.innerRadius =
            Distance(emitter.Object().position, ReferenceToWorld(centre + Vector2{HalfCard.x * box.globalScale.x, 0}));
        if (!emitter.IsPlaying()) {
            emitter.settings.colorOverLifetime = ColoursOf(box);
            emitter.Play();
        }
    }
}

void BoxParticles::Hide()
{
    for (const auto& emitter : m_emitters)
        emitter->Stop();
}

} // namespace Glimmerax::Algebra
