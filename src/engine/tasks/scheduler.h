#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <list>

namespace Glimmerax::Engine {

/// Wakes waiting tasks at their step of the frame.
class Scheduler {
public:
    /// Runs the callback in the task step: of this frame if that is still to come, else of the next.
    void Post(std::function<void()> callback) { m_posted.push_back(std::move(callback)); }
    /// Ends in the task step of the first later frame whose time has reached `time`.
    Task<> WaitForTime(double time, CancellationToken cancellation);
    Task<> WaitForEndOfFrame();

    void RunTaskStep();
    /// Runs the callbacks posted so far, as the task step does first.
    void RunPosted();
    void RunEndOfFrame();

private:
    struct Sleeper {
        double time;
        long sinceFrame;
        TaskSource<> source;
        CancellationToken cancellation;
        Subscription registration;
    };

    std::vector<std::function<void()>> m_posted;
    std::list<Sleeper> m_sleepers;
    std::vector<TaskSource<>> m_endOfFrame;
};

} // namespace Glimmerax::Engine
