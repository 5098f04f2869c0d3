#pragma once

#include "engine/resources.h"
#include "engine/scenes/scene_object.h"

#include <optional>
#include <vector>

namespace Glimmerax::Engine {

/// Colours at rising times from 0 to 1, blended in between.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;

    /// White when there are no keys.
    Color At(float time) const;
};

/// Sprays sparks from its object's position, as scenery at its object's depth.
///
/// Positions and lengths are world units: the origin is the middle of the screen, y points up, and the screen is
/// `WorldHeight` units high.
class ParticleEmitter : public Component {
public:
    static constexpr float WorldHeight = 11.4f;

    struct Settings {
        const Picture* picture = nullptr;
        float perSecond = 30;
        float lifetime = 1;
        float size = 0.3f;
        /// Sparks fly off in all directions, at half this speed to all of it.
        float speed = 1;
        /// How far from the emitter a spark may appear.
        float radius = 0;
        Gradient colorOverLifetime;
        /// No spark appears nearer to the emitter than this.
        float innerRadius = 0;
        /// Above zero, the sparks move, age and are born only when the game's clock passes a whole multiple of this
        /// many seconds, by the time since the last one: a screen whose other motion keeps the same beat then shows
        /// nothing new between two beats, and the window rests. At zero, in every frame.
        double beat = 0;
    };

    explicit ParticleEmitter(Settings initial) : settings(std::move(initial)) {}

    void Play() { m_playing = true; }
    /// Sparks that are already flying burn out.
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }

    Settings settings;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
    };

    void Update() override;
    void OnGUI() override;

    /// How long the sparks are to move now: the frame's length, or the time since the last beat once one has passed.
    std::optional<float> Elapsed();

    std::vector<Particle> m_particles;
    /// When the sparks last moved, on the beat.
    std::optional<double> m_lastBeat;
    float m_owed = 0;
    bool m_playing = false;
};

} // namespace Glimmerax::Engine
