#include "platform/system/sdl_audio.h"

#include "engine/log.h"
#include "platform/system/looped_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <map>
#include <thread>

namespace Glimmerax::Platform {

using Engine::Playback;
using Engine::Sound;

namespace {

constexpr int SampleRate = 44100;
constexpr int BufferSamples = 1024;
constexpr int Voices = 32;

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void WarnUnplayable(const Sound& sound)
{
    Engine::Log::Warning("Cannot play " + sound.path + ": " + Mix_GetError());
}

void MixLooped(void* music, Uint8* stream, int bytes)
{
    static_cast<LoopedMusic*>(music)->MixInto(stream, bytes);
}

} // namespace

struct SdlAudio::Mixer {
    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    ~Mixer() { StopLooped(); }

    /// Plays the music from memory instead of decoding it as it plays, once it has been decoded in the background.
    bool PlayLooped(const Sound& sound, int volume);
    void StopLooped();

    std::map<const Sound*, std::unique_ptr<Mix_Chunk, Free>> effects;
    /// The music as it is decoded while it plays, when it cannot be played from memory.
    std::unique_ptr<Mix_Music, Free> music;
    std::unique_ptr<LoopedMusic> looped;
    std::jthread decoding;
    /// What each voice played last.
    std::array<Playback, Voices> playbacks{};
    long playbackCount = 0;
};

bool SdlAudio::Mixer::PlayLooped(const Sound& sound, int volume)
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS)
        return false;
    looped = LoopedMusic::Open(sound.file, rate, channels);
    if (!looped)
        return false;
    looped->SetVolume(volume);
    // Its first part is decoded in about a millisecond, before the device asks for its next buffer as a rule; until
    // then the music waits.
    Mix_HookMusic(MixLooped, looped.get());
    decoding = std::jthread{[music = looped.get()](const std::stop_token& stop) {
        while (!stop.stop_requested() && music->DecodeSome()) {
        }
    }};
    return true;
}

void SdlAudio::Mixer::StopLooped()
{
    if (!looped)
        return;
    // Once the hook is gone, the device's thread no longer plays the music.
    Mix_HookMusic(nullptr, nullptr);
    decoding = {};
    looped.reset();
}

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio()
{
    if (m_mixer) {
        m_mixer.reset();
        Mix_CloseAudio();
    }
    if (m_triedToOpen)
        SDL_Quit();
}

bool SdlAudio::Open()
{
    if (std::exchange(m_triedToOpen, true))
        return m_mixer != nullptr;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a sound card only a sound server can help, and ALSA would fill the terminal with complaints.
    if (std::error_code ignored; !std::filesystem::exists("/dev/snd", ignored))
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, BufferSamples) != 0) {
        Engine::Log::Info(std::string{"No sound device, so the game is silent: "} + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(Voices);
    m_mixer = std::make_unique<Mixer>();
    return true;
}

Playback SdlAudio::PlayEffect(const Sound& sound, float volume)
{
    if (!Open())
        return {};
    const auto [entry, isNew] = m_mixer->effects.try_emplace(&sound);
    if (isNew)
        entry->second.reset(Mix_LoadWAV(sound.file.c_str()));
    if (isNew && !entry->second)
        WarnUnplayable(sound);

    const int voice = Mix_GroupAvailable(-1);
    if (!entry->second || voice < 0)
        return {};
    Mix_Volume(voice, MixerVolume(volume));
    Mix_PlayChannel(voice, entry->second.get(), 0);
    return m_mixer->playbacks.at(voice) = Playback{++m_mixer->playbackCount};
}

std::optional<int> SdlAudio::VoiceOf(Playback playback) const
{
    for (int voice = 0; m_mixer && voice < Voices; ++voice) {
        if (m_mixer->playbacks.at(voice) == playback)
            return voice;
    }
    return std::nullopt;
}

void SdlAudio::StopEffect(Playback playback)
{
    if (const auto voice = VoiceOf(playback))
        Mix_HaltChannel(*voice);
}

bool SdlAudio::IsPlaying(Playback playback) const
{
    const auto voice = VoiceOf(playback);
    return voice && Mix_Playing(*voice) != 0;
}

void SdlAudio::PlayMusic(const Sound& sound, float volume)
{
    if (!Open())
        return;
    StopMusic();
    if (m_mixer->PlayLooped(sound, MixerVolume(volume)))
        return;
    constexpr int Forever = -1;
    m_mixer->music.reset(Mix_LoadMUS(sound.file.c_str()));
    SetMusicVolume(volume);
    if (!m_mixer->music || Mix_PlayMusic(m_mixer->music.get(), Forever) != 0)
        WarnUnplayable(sound);
}

void SdlAudio::SetMusicVolume(float volume)
{
    if (!m_mixer)
        return;
    Mix_VolumeMusic(MixerVolume(volume));
    if (m_mixer->looped)
        m_mixer->looped->SetVolume(MixerVolume(volume));
}

void SdlAudio::StopMusic()
{
    if (!m_mixer)
        return;
    m_mixer->StopLooped();
    m_mixer->music.reset();
}

void SdlAudio::SetPaused(bool paused)
{
    constexpr int AllVoices = -1;
    if (m_mixer && paused) {
        Mix_Pause(AllVoices);
        Mix_PauseMusic();
    } else if (m_mixer) {
        Mix_Resume(AllVoices);
        Mix_ResumeMusic();
    }
    // The mixer pauses its own music only.
    if (m_mixer && m_mixer->looped)
        m_mixer->looped->SetPaused(paused);
}

} // namespace Glimmerax::Platform
