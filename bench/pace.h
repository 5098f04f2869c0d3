#pragma once

#include "platform/headless/headless_session.h"
#include "tests/support/real_time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace Glimmerax::Bench {

/// How the frames of a flow that waits for the network follow each other: one after the other, or at the desktop's 60
/// a second, with Qt's events handled between them as the desktop's loop handles them. There an answer goes on as it
/// comes, as on the desktop, or, as where it is taken up only in frames, waits for the next frame.
enum class Pace { BackToBack, Desktop, DesktopAnswersInFrames };

/// How a session for that pace takes up the network's answers.
inline Platform::QtHttpClient::Answers AnswersFor(Pace pace)
{
    using Answers = Platform::QtHttpClient::Answers;
    return pace == Pace::Desktop ? Answers::AsTheyCome : Answers::InTheNextFrame;
}

/// Runs frames at that pace until `done` holds, for 30 s at most; whether it came to hold.
inline bool StepUntil(Platform::HeadlessSession& session, const std::function<bool()>& done, Pace pace)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::seconds Limit{30};
    if (pace == Pace::BackToBack)
        return Testing::StepInRealTime(session, done, Limit.count(), 0.001);
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>{Platform::HeadlessSession::FrameLength});
    const auto until = Clock::now() + Limit;
    for (auto next = Clock::now() + frameLength; Clock::now() < until; next += frameLength) {
        session.Step();
        if (done())
            return true;
        while (Clock::now() < next) {
            session.HandleEvents();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds{200});
        }
    }
    return done();
}

/// The frames of a flow that waits for the network, over all the runs of a benchmark: how many, how many over 50 ms,
/// and the longest, each by the real time that it took.
class FlowFrames {
public:
    void Add(std::chrono::nanoseconds took)
    {
        ++m_frames;
        m_longest = std::max(m_longest, took);
        m_overLong += took > Long ? 1 : 0;
    }

    /// The counters "frames", a run's on average, "frames_over_50ms" and "longest_frame_ms".
    void Report(benchmark::State& state) const
    {
        state.counters["frames"] = static_cast<double>(m_frames) / static_cast<double>(state.iterations());
        state.counters["frames_over_50ms"] = static_cast<double>(m_overLong);
        state.counters["longest_frame_ms"] = std::chrono::duration<double, std::milli>(m_longest).count();
    }

private:
    static constexpr std::chrono::milliseconds Long{50};

    long m_frames = 0;
    long m_overLong = 0;
    std::chrono::nanoseconds m_longest{};
};

} // namespace Glimmerax::Bench
