/*
 * Parks waiting tasks and ends their waits from the steps of a frame. The task step runs posted
 * callbacks first, then wakes the sleepers that are due. Waits for the end of the frame have their
 * own step.
 */
#include "engine/tasks/scheduler.h"

#include "engine/log.h"
#include "engine/time.h"

namespace Glimmerax::Engine {

Task<> Scheduler::WaitForTime(double time, CancellationToken cancellation)
{
    const TaskSource<> source;
    auto registration = cancellation.Register([source] { source.SetCanceled(); });
    m_sleepers.push_back({time, Time::FrameCount(), source, std::move(cancellation), std::move(registration)});
    return source.GetTask();
}

Task<> Scheduler::WaitForEndOfFrame()
{
    return m_endOfFrame.emplace_back().GetTask();
}

void Scheduler::RunPosted()
{
    // Taken out first: what a callback posts meanwhile waits for the next call.
    for (const auto& callback : std::exchange(m_posted, {}))
        Log::Guarded(callback);
}

void Scheduler::RunTaskStep()
{
    RunPosted();

    // Frame lengths do not add up exactly; without this slack a wait of whole frames would often take one more.
    constexpr double Slack = 1e-6;
    // A task woken here may add a sleeper during the loop: a list allows that, and the new one
    // carries this frame's number, so it is not due yet.
    for (const auto& sleeper : m_sleepers) {
        if (sleeper.sinceFrame < Time::FrameCount() && sleeper.time <= Time::Now() + Slack)
            sleeper.source.SetResult();
    }
    m_sleepers.remove_if([](const Sleeper& sleeper) { return sleeper.source.IsDone(); });
}

void Scheduler::RunEndOfFrame()
{
    for (const auto& source : std::exchange(m_endOfFrame, {}))
        source.SetResult();
}

} // namespace Glimmerax::Engine
