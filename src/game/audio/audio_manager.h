#pragma once

#include "rules/game_services.h"

namespace Glimmerax::Algebra {

/// Plays the game's music and effects at the player's volumes, which run from 0 to 1. Music goes on across scenes.
class AudioManager : public Core::Rules::IGameSounds {
public:
    float MusicVol() const { return m_musicVol; }
    float SoundEffectVol() const { return m_soundEffectVol; }
    /// A volume that would be barely audible becomes silence.
    void AddMusicVol(float delta);
    void AddSoundEffectVol(float delta);

    /// Loops the clip. The one that is playing already goes on untouched, and null does nothing.
    void PlayMusic(const Engine::Sound* clip, float volume = 1);
    void StopMusic();

    std::optional<Engine::Playback> PlayClip2D(const Engine::Sound* clip, float volume = 1) const;
    std::optional<Engine::Playback> PlayClip2D(std::string_view path, float volume) override;
    /// The sound of every button.
    void PlayClick() { PlayClip2D("Sons/click_sound", 1); }
    /// The sound of a locked chapter or level.
    void PlayRefusal() { PlayClip2D("Sons/locked_chapter_or_level/locked_chapter3", 1); }

    /// For the developer overlay.
    std::string ToString() const;

private:
    float m_musicVol = 0;
    float m_soundEffectVol = 0;
    const Engine::Sound* m_music = nullptr;
    float m_playingVolume = 0;
};

} // namespace Glimmerax::Algebra
