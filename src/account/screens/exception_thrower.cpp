/*
 * Counts quick presses on a control and, at the threshold, logs one exception at once and another
 * from a routine a frame later.
 */
#include "account/screens/exception_thrower.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Account::Utilities {

using namespace Engine;

void ExceptionThrower::ThrowExceptions()
{
    Log::Exception(InvalidOperationException{"Test throw Exception"});
    StartRoutine(ThrowFromRoutine());
}

Routine ExceptionThrower::ThrowFromRoutine()
{
    co_yield WaitForNextFrame{};
    Log::Exception(InvalidOperationException{"Test throw Exception from a frame routine"});
    co_yield WaitForNextFrame{};
}

void ExceptionThrowerController::Start()
{
    m_pointerDown = m_target.Item().Connect("pointerDown", [this] { OnPointerDown(); });
}

void ExceptionThrowerController::OnPointerDown()
{
    const double now = Time::Now();
    // Presses at 1.0, 1.1 and 1.25 count 1, 2, 3; one at 1.5 starts again at 1. The first ever
    // follows an infinite gap, so it counts 1.
    m_successiveTaps = now - m_lastTap < tapTimeThreshold ? m_successiveTaps + 1 : 1;
    if (m_successiveTaps >= tapCountThreshold) {
        m_thrower.ThrowExceptions();
        m_successiveTaps = 0;
    }
    m_lastTap = now;
}

} // namespace Account::Utilities
