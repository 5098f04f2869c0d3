#include "tests/support/real_time.h"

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

} // namespace Glimmerax::Testing
