#pragma once

#include "engine/audio.h"
#include "engine/time.h"
#include "engine/video.h"
#include "platform/system/desktop_device.h"

/// What takes the place of the clock, the loudspeaker and the desktop in a headless session.
namespace Glimmerax::Platform {

/// Stands still until it is advanced.
class VirtualClock : public Engine::IClock {
public:
    double Monotonic() const override { return elapsed; }
    Engine::Instant UtcNow() const override
    {
        return startedAt + std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>{elapsed});
    }
    std::chrono::seconds LocalOffset() const override { return localOffset; }

    double elapsed = 0;
    Engine::Instant startedAt = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    std::chrono::seconds localOffset{};
};

class RecordingAudio : public Engine::IAudio {
public:
    struct Played {
        std::string path;
        float volume = 0;
        bool stopped = false;
    };

    Engine::Playback PlayEffect(const Engine::Sound& sound, float volume) override
    {
        effects.push_back({sound.path, volume});
        return Engine::Playback{static_cast<long>(effects.size())};
    }
    void StopEffect(Engine::Playback playback) override
    {
        if (IsPlaying(playback))
            effects[static_cast<std::size_t>(playback) - 1].stopped = true;
    }
    /// An effect plays until it is stopped.
    bool IsPlaying(Engine::Playback playback) const override
    {
        const auto number = static_cast<std::size_t>(playback);
        return number > 0 && number <= effects.size() && !effects[number - 1].stopped;
    }
    void PlayMusic(const Engine::Sound& sound, float volume) override { music = {sound.path, volume}; }
    void SetMusicVolume(float volume) override { music.volume = volume; }
    void StopMusic() override { music = {}; }
    void SetPaused(bool isPaused) override { paused = isPaused; }

    int TimesPlayed(std::string_view path) const
    {
        return static_cast<int>(std::ranges::count(effects, path, &Played::path));
    }

    std::vector<Played> effects;
    /// Its path is empty while none plays.
    Played music;
    bool paused = false;
};

class RecordingDevice : public DesktopDevice {
public:
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    Engine::IAndroidBridge* Android() override { return android; }
    Engine::Culture CurrentCulture() const override { return FindCulture(culture).value_or(Engine::Culture{culture}); }
    void KeepAwake(bool awake) override { keptAwake = awake; }

    std::vector<std::string> openedUrls;
    bool keptAwake = false;
    Engine::IAndroidBridge* android = nullptr;
    std::string culture = "en-US";
};

/// Videos that play on the engine's clock, frame by frame: one whose file exists runs for `length` seconds and shows
/// one frame of `frameSize`; a missing one fails.
class ClockedVideos : public Engine::IVideoPlayers {
public:
    class Player;
    class Frame : public Engine::FrameImage {
    public:
        explicit Frame(Engine::Vector2 size) : m_size(size) {}
        Engine::Vector2 Size() const override { return m_size; }

    private:
        Engine::Vector2 m_size;
    };

    std::unique_ptr<Engine::IVideoPlayer> Make() override;

    double length = 4;
    Engine::Vector2 frameSize{640, 360};
    /// Every player made, the last one last; a destroyed one is null.
    std::vector<Player*> made;
};

} // namespace Glimmerax::Platform
