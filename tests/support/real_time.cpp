/*
 * Paces a headless session's game time against the wall clock. The stepping code sleeps for short
 * spells while an outside answer is awaited, and the device clock is matched to the system's by
 * moving its start, which leaves the elapsed game time alone.
 */
#include "tests/support/real_time.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Glimmerax::Testing {

bool StepInRealTime(Glimmerax::Platform::HeadlessSession& session, const std::function<bool()>& done, int seconds,
                    double step)
{
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{seconds};
         !done() && std::chrono::steady_clock::now() < until;) {
        session.Step(step);
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return done();
}

double ServicesPace::Step(Glimmerax::Platform::HeadlessSession& session, bool answerOut)
{
    double step = Glimmerax::Platform::HeadlessSession::FrameLength;
    if (answerOut) {
        std::this_thread::sleep_for(std::chrono::microseconds{500});
        step = std::min(step, std::chrono::duration<double>(std::chrono::steady_clock::now() - m_last).count());
    }
    // Taken before the step, so that the wall time the step itself uses counts towards the next
    // frame's allowance.
    m_last = std::chrono::steady_clock::now();
    session.Step(step);
    return step;
}

void KeepTheDeviceClockReal(Glimmerax::Platform::HeadlessSession& session)
{
    auto& clock = session.clock;
    const auto real = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const auto elapsed = std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>{clock.elapsed});
    // The start is the later time less the elapsed: at 10 s elapsed, 12:00:10 on the device and
    // 12:00:15 in reality give 12:00:05.
    clock.startedAt = std::max(clock.UtcNow(), real) - elapsed;
}

} // namespace Glimmerax::Testing
