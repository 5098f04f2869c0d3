#pragma once

namespace Glimmerax::Algebra::Core {

/// Measures how long a level has been played.
class Timer {
public:
    void StartTimer();
    void UpdateTime();

    float GetCurrentTimeSinceStart() const;
    float GetLastUpdatedTimeSinceStart() const { return m_timeSinceStart; }
    /// The share of `m_TimeMax` that was left at the last update; none when there is no such limit.
    float PercentRemaining() const;

    float m_TimeMax = 10; ///< Seconds.

private:
    double m_startTime = 0;
    float m_timeSinceStart = 0;
};

} // namespace Glimmerax::Algebra::Core
