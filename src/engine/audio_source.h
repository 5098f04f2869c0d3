#pragma once

#include "engine/audio.h"
#include "engine/scenes/scene_object.h"

namespace Glimmerax::Engine {

/// Plays one clip at a time, for as long as it is enabled.
class AudioSource : public Component {
public:
    const Sound* Clip() const { return m_clip; }
    /// Stops what is playing.
    void SetClip(const Sound* clip)
    {
        Stop();
        m_clip = clip;
    }

    void Play()
    {
        Stop();
        if (m_clip)
            m_playback = Audio().PlayEffect(*m_clip, 1);
    }
    void Stop()
    {
        if (const auto playback = std::exchange(m_playback, std::nullopt))
            Audio().StopEffect(*playback);
    }
    bool IsPlaying() const { return m_playback && Audio().IsPlaying(*m_playback); }

    bool playOnEnable = false;

private:
    void OnEnable() override
    {
        if (playOnEnable)
            Play();
    }
    void OnDisable() override { Stop(); }

    const Sound* m_clip = nullptr;
    std::optional<Playback> m_playback;
};

} // namespace Glimmerax::Engine
