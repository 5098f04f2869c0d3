/*
 * Keeps the player's two volumes and scales everything that is played by them. Music has one
 * current clip, remembered so that asking for it again does not restart it, while effects are
 * started and forgotten.
 */
#include "game/audio/audio_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

float AsVolume(float value)
{
    constexpr float Quietest = 0.05f;
    return value >= Quietest ? std::min(value, 1.f) : 0;
}

} // namespace

void AudioManager::AddMusicVol(float delta)
{
    m_playingVolume = m_musicVol = AsVolume(m_musicVol + delta);
    Audio().SetMusicVolume(m_playingVolume);
}

void AudioManager::AddSoundEffectVol(float delta)
{
    // Effects that are already playing keep their volume, as the product is formed when a clip
    // starts.
    m_soundEffectVol = AsVolume(m_soundEffectVol + delta);
}

void AudioManager::PlayMusic(const Sound* clip, float volume)
{
    if (!clip || clip == m_music)
        return;
    m_music = clip;
    m_playingVolume = m_musicVol * volume;
    Audio().PlayMusic(*clip, m_playingVolume);
}

void AudioManager::StopMusic()
{
    // Forgetting the clip is what lets `PlayMusic` start the same one again.
    m_music = nullptr;
    Audio().StopMusic();
}

std::optional<Playback> AudioManager::PlayClip2D(const Sound* clip, float volume) const
{
    if (!clip)
        return std::nullopt;
    return Audio().PlayEffect(*clip, m_soundEffectVol * volume);
}

std::optional<Playback> AudioManager::PlayClip2D(std::string_view path, float volume)
{
    return PlayClip2D(Resources::LoadSound(path), volume);
}

std::string AudioManager::ToString() const
{
    // There is always a music source, and neither music nor effects can be switched off.
    return fmt::format("GOMusic:True,PM:True,PS:True,VM:{:g},VS:{:g},MS:True,{:g},{}", m_musicVol, m_soundEffectVol,
                       m_playingVolume, m_music ? m_music->file.stem().string() : "");
}

} // namespace Glimmerax::Algebra
