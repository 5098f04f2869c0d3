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
    // On the program's clock, which the scheduler keeps, whichever scene's clock the caller sees.
    auto& runtime = Runtime::Current();
    return runtime.scheduler.WaitForTime(runtime.time.now + seconds, std::move(cancellation));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    while (!condition())
        co_await NextFrame(cancellation);
}

} // namespace Glimmerax::Engine
