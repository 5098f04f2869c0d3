#include "platform/frame_pace.h"

#include <algorithm>

namespace Glimmerax::Platform {

void FramePace::Begin(Clock::time_point now)
{
    // A late frame takes the time it lost from the next ones, but never more than half a frame's worth.
    m_start = std::max(m_due, now - FrameLength / 2);
}

FramePace::Clock::time_point FramePace::End(bool changedWindow, bool paused)
{
    m_stillFrames = changedWindow ? 0 : m_stillFrames + 1;
    const bool resting = m_stillFrames >= StillFramesToRest;
    m_due = m_start + (paused ? PausedPoll : resting ? RestingFrameLength : FrameLength);
    return m_due;
}

FramePace::Clock::time_point FramePace::Wake()
{
    m_stillFrames = 0;
    m_due = std::min(m_due, m_start + FrameLength);
    return m_due;
}

} // namespace Glimmerax::Platform
