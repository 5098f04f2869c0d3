#pragma once

#include "engine/audio.h"

#include <memory>

namespace Glimmerax::Platform {

/// Sound through SDL2_mixer. The device is opened at the first sound; without one, all stays silent.
class SdlAudio : public Engine::IAudio {
public:
    SdlAudio();
    ~SdlAudio() override;

    Engine::Playback PlayEffect(const Engine::Sound& sound, float volume) override;
    void StopEffect(Engine::Playback playback) override;
    bool IsPlaying(Engine::Playback playback) const override;
    void PlayMusic(const Engine::Sound& sound, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void SetPaused(bool paused) override;

private:
    struct Mixer;
    bool Open();
    std::optional<int> VoiceOf(Engine::Playback playback) const;

    std::unique_ptr<Mixer> m_mixer;
    bool m_triedToOpen = false;
};

} // namespace Glimmerax::Platform
