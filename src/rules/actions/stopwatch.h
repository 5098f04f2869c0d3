#pragma once

#include "engine/time.h"

namespace Glimmerax::Algebra::Core::Rules {

/// Measures frame time, the clock of everything that is seen to move. Waits and sounds go by the fixed step instead.
class Stopwatch {
public:
    void Start() { m_startTime = Engine::Time::Now(); }
    float Elapsed() const { return static_cast<float>(Engine::Time::Now() - m_startTime); }

private:
    double m_startTime = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
