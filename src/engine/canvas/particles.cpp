/*
 * Moves, ages and draws sparks. Update asks Elapsed how much time to apply, advances the living
 * particles, removes the expired ones and then emits new ones, while OnGUI only draws what Update
 * left behind.
 */
#include "engine/canvas/particles.h"

#include "engine/canvas/canvas.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace Glimmerax::Engine {

Color Gradient::At(float time) const
{
    if (keys.empty())
        return White;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->color;
    const Key& previous = *(next - 1);
    if (next == keys.end())
        return previous.color;
    // The search leaves `previous` at or before the time and `next` strictly after it, so the
    // divisor is above zero.
    return Lerp(previous.color, next->color, (time - previous.time) / (next->time - previous.time));
}

std::optional<float> ParticleEmitter::Elapsed()
{
    if (settings.beat <= 0)
        return Time::Delta();
    // With a beat of 0.25 and the clock at 0.6, this gives 0.5; if the last beat was 0.25, the
    // sparks move by 0.25 seconds.
    const double beat = std::floor(Time::Now() / settings.beat) * settings.beat;
    const auto last = std::exchange(m_lastBeat, beat);
    if (!last)
        return Time::Delta();
    if (beat <= *last)
        return std::nullopt;
    return static_cast<float>(beat - *last);
}

void ParticleEmitter::Update()
{
    const auto moving = Elapsed();
    if (!moving)
        return;
    const float elapsed = *moving;
    for (auto& particle : m_particles) {
        particle.age += elapsed;
        particle.position += particle.velocity * elapsed;
    }
    std::erase_if(m_particles, [&](const Particle& particle) { return particle.age >= settings.lifetime; });

    // The fraction of a spark left over is carried on: 30 per second at 60 frames per second owes
    // 0.5 a frame, so one appears every second frame.
    for (m_owed += m_playing ? settings.perSecond * elapsed : 0; m_owed >= 1; --m_owed) {
        const float angle = Random::Range(0, 2 * Pi);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        // The maximum keeps the range from running backwards when the inner radius is the larger
        // one.
        const Vector2 start =
            Object().position +
            direction * Random::Range(settings.innerRadius, std::max(settings.innerRadius, settings.radius));
        m_particles.push_back({start, direction * Random::Range(settings.speed / 2, settings.speed)});
    }
}

void ParticleEmitter::OnGUI()
{
    const float pixelsPerUnit = Screen::Size().y / WorldHeight;
    auto& state = Canvas::State();
    state.layer = Layer::Scenery;
    state.order = Object().depth;
    for (const auto& particle : m_particles) {
        const float life = particle.age / settings.lifetime;
        // Falls slowly at first: 0.75 at half of the life, which gives 0.875 of the full size, and
        // 0 at the end, which gives half the size and full transparency.
        const float remaining = 1 - life * life;
        const float size = settings.size * pixelsPerUnit * (1 + remaining) / 2;
        const Vector2 center = Screen::Size() / 2 + particle.position * Vector2{pixelsPerUnit, -pixelsPerUnit};
        state.tint = settings.colorOverLifetime.At(life) * White.WithAlpha(remaining);
        Canvas::DrawPicture(Rect::Around(center, {size, size}), settings.picture);
    }
}

} // namespace Glimmerax::Engine
