/*
 * Plays videos without decoding them: a player works out its position and its end from the
 * engine's realtime clock whenever it is asked, so no update call is needed. Each player holds a
 * reference to its maker and clears its own entry there when destroyed, so the maker must outlive
 * its players.
 */
#include "engine/time.h"
#include "platform/headless/stand_ins.h"

#include <fmt/format.h>

#include <filesystem>

namespace Glimmerax::Platform {

using State = Engine::IVideoPlayer::State;

class ClockedVideos::Player : public Engine::IVideoPlayer {
public:
    explicit Player(ClockedVideos& videos) : m_videos(videos) {}
    ~Player() override { std::ranges::replace(m_videos.made, this, nullptr); }

    void SetSource(const std::string& address) override
    {
        m_started.reset();
        m_state = State::Stopped;
        m_error = std::filesystem::is_regular_file(address) ? "" : fmt::format("No video at {}", address);
        if (!m_error.empty())
            m_state = State::Failed;
    }
    void Play() override
    {
        if (m_state == State::Failed)
            return;
        m_state = State::Playing;
        // The start is set back by the steps taken so far: after two steps, playback begins at
        // 0.08 seconds.
        m_started = Engine::Time::RealtimeSinceStartup() - m_shift;
    }
    void Stop() override
    {
        if (m_state == State::Playing)
            m_state = State::Stopped;
    }
    State GetState() const override
    {
        // The end is derived here and not stored; `Time` is capped at the length, so the
        // comparison holds from then on.
        return m_state == State::Playing && Time() >= m_videos.length ? State::Ended : m_state;
    }
    std::string Error() const override { return m_error; }
    double Time() const override
    {
        return m_started ? std::min(Engine::Time::RealtimeSinceStartup() - *m_started, m_videos.length) : m_shift;
    }
    double Length() const override { return m_videos.length; }
    void StepForward() override
    {
        m_shift += 0.04;
        if (m_started)
            *m_started -= 0.04;
    }
    std::shared_ptr<const Engine::FrameImage> Frame() const override
    {
        // The stored state is still `Playing` after the end, so the frame stays until `Stop` or a
        // new source.
        return m_state == State::Playing ? m_frame : nullptr;
    }

private:
    ClockedVideos& m_videos;
    std::shared_ptr<const ClockedVideos::Frame> m_frame = std::make_shared<ClockedVideos::Frame>(m_videos.frameSize);
    State m_state = State::Stopped;
    std::string m_error;
    std::optional<double> m_started;
    double m_shift = 0;
};

std::unique_ptr<Engine::IVideoPlayer> ClockedVideos::Make()
{
    auto player = std::make_unique<Player>(*this);
    made.push_back(player.get());
    return player;
}

} // namespace Glimmerax::Platform
