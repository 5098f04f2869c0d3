#pragma once

#include "engine/time.h"

#include <chrono>

namespace Glimmerax::Platform {

/// When the desktop's frames are due: evenly at the frame rate while the window changes, half as often once it has
/// shown nothing new for some frames, and at the frame rate again as soon as input comes. A frame at rest still runs
/// the game, so nothing is missed but the chance to show a change a frame earlier.
class FramePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto FrameLength =
        std::chrono::nanoseconds{std::chrono::seconds{1}} / Engine::Time::FramesPerSecond;
    static constexpr auto RestingFrameLength = 2 * FrameLength;
    static constexpr auto PausedPoll = std::chrono::nanoseconds{std::chrono::milliseconds{100}};
    /// Motion that changes the window at least every other frame keeps the full rate.
    static constexpr int StillFramesToRest = 2;

    /// A frame begins.
    void Begin(Clock::time_point now);
    /// The frame has run: when the next one is due.
    Clock::time_point End(bool changedWindow, bool paused);
    /// Input has come: when the next frame is due now.
    Clock::time_point Wake();

private:
    Clock::time_point m_start;
    Clock::time_point m_due;
    int m_stillFrames = 0;
};

} // namespace Glimmerax::Platform
