/*
 * Keeps the elapsed time as a snapshot that only StartTimer and UpdateTime refresh, so
 * PercentRemaining stands still between updates.
 */
#include "equations/screen/timer.h"

#include "engine/time.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core {

void Timer::StartTimer()
{
    m_startTime = Engine::Time::Now();
    UpdateTime();
}

void Timer::UpdateTime()
{
    m_timeSinceStart = GetCurrentTimeSinceStart();
}

float Timer::GetCurrentTimeSinceStart() const
{
    return static_cast<float>(Engine::Time::Now() - m_startTime);
}

float Timer::PercentRemaining() const
{
    // With a limit of 10, 4 seconds played give 0.6.
    return m_TimeMax > 0 ? std::max(0.0f, 1 - m_timeSinceStart / m_TimeMax) : 0;
}

} // namespace Glimmerax::Algebra::Core
