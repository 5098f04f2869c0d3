#pragma once

#include "engine/resources.h"

namespace Glimmerax::Engine {

/// One playing of a sound effect.
enum class Playback : long {};

/// Plays any number of effects and one looping piece of music. Volumes run from 0 to 1.
class IAudio {
public:
    virtual ~IAudio() = default;
    virtual Playback PlayEffect(const Sound& sound, float volume) = 0;
    /// Does nothing when the effect is over.
    virtual void StopEffect(Playback playback) = 0;
    virtual bool IsPlaying(Playback playback) const = 0;
    virtual void PlayMusic(const Sound& sound, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetPaused(bool paused) = 0;
};

IAudio& Audio();

} // namespace Glimmerax::Engine
