#include "engine/tasks/waiting.h"

#include "engine/runtime.h"

namespace Glimmerax::Engine {

Task<> NextFrame(CancellationToken cancellation)
{
    return Delay(0, std::move(cancellation));
}

Task<> EndOfFrame()
{
    return Runtime::Current().scheduler.WaitForEndOfFrame();
}

Task<> Delay(double seconds, CancellationToken cancellation)
{
    return Runtime::Current().scheduler.WaitForTime(Time::Now() + seconds, std::move(cancellation));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    while (!condition())
        co_await NextFrame(cancellation);
}

} // namespace Glimmerax::Engine
