#pragma once

#include "engine/tasks/task.h"
#include "platform/headless/headless_session.h"

#include <chrono>
#include <functional>

namespace Glimmerax::Testing {

/// Steps the program in small steps of game time while something outside it (the local services, a browser, a
/// socket) answers in real time, until `done` holds or the seconds have passed; gives whether it holds.
bool StepInRealTime(Glimmerax::Platform::HeadlessSession& session, const std::function<bool()>& done, int seconds,
                    double step = 0.005);

/// The same until the task is done, a millisecond of game time a step, so that the game's clock keeps to the wall's.
template <class T>
bool RunInRealTime(Glimmerax::Platform::HeadlessSession& session, const Engine::Task<T>& task, int seconds = 30)
{
    return StepInRealTime(session, [&task] { return task.IsDone(); }, seconds, 0.001);
}

/// Frames of the program beside services that answer in real time. While one of its answers is still out, a frame
/// first sleeps a little, so that the services get the machine, and runs no more game time than the wall has since the
/// frame before, so that a busy machine's slow answer does not run past its time limit on the game's clock; otherwise
/// frames run at full length, as fast as they can.
class ServicesPace {
public:
    /// One frame; gives the game time that it ran.
    double Step(Glimmerax::Platform::HeadlessSession& session, bool answerOut);

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

/// The blob store stamps what it keeps with the real time, and the program compares its saves with the cloud's by such
/// stamps, so a device's clock shows the real time too, as clocks set by the network do, and never goes back: while
/// the game's time runs ahead of the real time, it waits for it.
void KeepTheDeviceClockReal(Glimmerax::Platform::HeadlessSession& session);

} // namespace Glimmerax::Testing
